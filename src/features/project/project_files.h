#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovra {

// A project is the marked-up text (<name>.prj) and its options file (<name>.opt) of
// OptionLineCount lines. These are the file rules; the Save and Open Project commands that use
// them live in the command layer.
constexpr int OptionLineCount = 16;

// The options file beside a project file: the path up to and including the dot of the first
// ".prj", followed by "opt".
QString OptionsFilePath(const QString& projectPath);

// The options file of a project: the exact name first, else a file of the same name in another
// letter case (projects copied from systems that ignore case).
QString FindOptionsFile(const QString& projectPath);

// Where the ".prj" of a project file's name starts (any letter case), or -1 when the name holds
// none. Only the file name is searched, never the folders above it.
qsizetype ProjectSuffixIndex(const QString& fileName);

// A file name that ends in ".prj" with something before it.
bool IsProjectFileName(const QString& fileName);

// Option-line forms: " 255 " for a colour component; a value with its line breaks made spaces,
// since a line break inside a value would shift every later option; and the component read back
// (leading number, rounded half to even, clamped to 0..255).
QString ColorLine(int component);
QString SingleLine(QString text);
int ColorComponentFromLine(const QString& line);

// The lines joined with CR LF after each, as UTF-8.
QByteArray JoinLines(const QStringList& lines);

struct SaveFailure
{
    QString path;
    QString reason;
};

// Writes both files of a project so that they change together; no value on success.
std::optional<SaveFailure> WriteProjectPair(const QString& projectPath, const QByteArray& text,
                                            const QString& optionsPath, const QByteArray& options);

} // namespace kovra
