#pragma once

#include "core/message_table.h"

#include <QString>

namespace kovra {

struct SharedState;

constexpr int MaxLanguageEntries = MessageTable::Size - 1;

struct LanguageLoadResult
{
    bool ok = true;
    int entriesRead = 0;
    QString error; // the missing-file message when the file cannot be opened
};

// Fills MessageTable entries 1..n from the language file's entry lines (at most MaxLanguageEntries), and
// serviceName / ftpClientPath from its key lines. Entries and keys the file lacks keep their
// values. programFilesFolder stands for the folder an FTPCLIENT_PATH may be relative to.
LanguageLoadResult LoadLanguageFile(SharedState& state, const QString& path,
                                    const QString& programFilesFolder = {});

// The language file of state.languageCode in state.programFolder.
LanguageLoadResult LoadLanguage(SharedState& state);

// "ERROR! [<path>]  file doesn't exist!"
QString MissingLanguageFileMessage(const QString& path);

// FTPCLIENT_PATH: one leading separator dropped; kept when it names a file, else looked up
// below programFilesFolder, else on PATH; empty when nothing is found.
QString ResolveFtpClientPath(const QString& value, const QString& programFilesFolder);

} // namespace kovra
