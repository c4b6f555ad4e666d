#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace kovra {

// File names reach a program as bytes. Qt names files in UTF-8 and replaces every byte that is
// not part of valid UTF-8, so a name in another encoding (a Latin-1 name from an old disk or
// archive, on a UTF-8 system) has no QString that QFile::encodeName turns back into its bytes,
// and QCoreApplication::arguments() has already lost them.
//
// ArgumentPaths turns command-line arguments (argv, as the bytes they are) into paths the rest
// of the program can open. A valid UTF-8 argument is its own path. Any other that names an
// existing file or folder gets a stand-in: a symbolic link in a private temporary folder,
// pointing at the bytes as given (made absolute), and named like the original with the name
// decoded as a text file is (DecodeLegacyText: "r\xE9sum\xE9.txt" becomes "résumé.txt"), so its
// suffix and readable name stay for messages, titles and converters. The stand-ins are removed
// with the object; an argument naming nothing keeps the decoded text, for the message that says
// so.
class ArgumentPaths
{
public:
    ArgumentPaths();
    ~ArgumentPaths();
    ArgumentPaths(const ArgumentPaths&) = delete;
    ArgumentPaths& operator=(const ArgumentPaths&) = delete;

    // The path for one argument; a failure, saying why, when a stand-in was needed but could
    // not be made.
    Result<QString> Path(const QByteArray& argument);
    Result<QString> Path(const char* argument) { return Path(QByteArray(argument)); }

private:
    std::unique_ptr<QTemporaryDir> m_folder; // made at the first stand-in
    int m_standIns = 0;
};

} // namespace kovra
