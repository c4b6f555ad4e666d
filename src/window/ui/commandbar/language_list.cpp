/*
 * Lists the language files of the program folder's "languages" folder for the language menu, one
 * entry per distinct code.
 */
#include "ui/commandbar/language_list.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace kovra {

QList<LanguageItem> FindLanguages(const QString& programFolder)
{
    const QDir folder(QDir(programFolder).filePath(QStringLiteral("languages")));
    // Matching is case-sensitive, so "lang_en.txt" is skipped. Unreadable files are left out, and
    // the rest come sorted by name.
    const QStringList names = folder.entryList(
        {QStringLiteral("Lang_*")}, QDir::Files | QDir::Readable | QDir::CaseSensitive, QDir::Name);
    QList<LanguageItem> languages;
    QSet<QString> keys;
    for (const QString& name : names) {
        if (languages.size() >= MaxLanguages)
            break;
        const qsizetype underscore = name.indexOf(QLatin1Char('_'));
        // The pattern puts the '_' at index 4. A name without a dot after it, such as "Lang_en",
        // gives no code, and "Lang_.txt" gives an empty one.
        const qsizetype dot = name.indexOf(QLatin1Char('.'), underscore + 1);
        if (dot < 0)
            continue;
        const QString code = name.mid(underscore + 1, dot - underscore - 1);
        if (code.isEmpty() || keys.contains(code.toUpper()))
            continue;
        // The code must also lead to an existing file through LanguageFilePath, whatever this
        // file's own extension.
        if (!QFileInfo(LanguageFilePath(programFolder, code)).isFile())
            continue;
        keys.insert(code.toUpper());
        languages.append({code, name});
    }
    return languages;
}

} // namespace kovra
