#pragma once

#include <QList>
#include <QString>

namespace kovra {

// A language the program can switch to: its code and the file it was found in.
struct LanguageItem
{
    QString code;     // as written in the file name, e.g. "en"
    QString fileName; // e.g. "Lang_en.txt"
};

constexpr int MaxLanguages = 30;

// The languages offered by the language menu: the files of the program folder's languages
// folder whose names start with "Lang_", in name order. A file's code is the text between the
// first "_" and the first "." of its name. Left out are files that give no code, files whose
// code names no loadable language file (a "Lang_en.bak" beside nothing else), and codes that
// repeat an earlier one, also in other letter case (they would make the same menu key). At most
// MaxLanguages are listed; the rest are ignored.
QList<LanguageItem> FindLanguages(const QString& programFolder);

} // namespace kovra
