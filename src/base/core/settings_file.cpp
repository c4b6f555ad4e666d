#include "core/settings_file.h"

#include "core/numbers.h"
#include "core/shared_state.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace kovra {

namespace {

// A window place in twips the programs can use: no smaller than a window whose bars and editor
// can still be reached (300 x 200 pixels at 15 twips a pixel), and no larger or farther out than
// a wall of screens (100 000 pixels).
constexpr double SmallestWidth = 4500;
constexpr double SmallestHeight = 3000;
constexpr double CoordinateLimit = 1'500'000;

bool UsablePlace(const WindowPlace& place)
{
    for (const double value : {place.left, place.top, place.width, place.height}) {
        if (!std::isfinite(value) || std::abs(value) > CoordinateLimit)
            return false;
    }
    return place.width >= SmallestWidth && place.height >= SmallestHeight;
}

// The code is put into the name of a file in the languages folder: a path separator would reach
// outside it, and control characters are what a damaged file leaves. Either way it names no
// language, and the program starts in the default one instead of refusing to start.
bool UsableLanguageCode(const QString& code)
{
    if (code.trimmed().isEmpty())
        return false;
    for (const QChar c : code) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

QString SettingsFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("KovraPage.ini"));
}

std::optional<SettingsValues> ReadSettingsFile(const QString& path)
{
    const Result<QStringList> lines = ReadSmallTextLines(path);
    if (!lines || lines->size() < 6)
        return std::nullopt;
    SettingsValues values;
    values.skinNumber = lines->at(0);
    values.place.left = LeadingNumber(lines->at(1));
    values.place.top = LeadingNumber(lines->at(2));
    values.place.width = LeadingNumber(lines->at(3));
    values.place.height = LeadingNumber(lines->at(4));
    values.languageCode = lines->at(5);
    // Numbers no window of the programs ever had mean the file was damaged: the whole file is
    // taken as missing rather than saved back with its damage at the next exit.
    if (!UsablePlace(values.place))
        return std::nullopt;
    return values;
}

bool WriteSettingsFile(const QString& path, const SettingsValues& values)
{
    const QStringList lines = {
        values.skinNumber,
        FormatPlainNumber(values.place.left),
        FormatPlainNumber(values.place.top),
        FormatPlainNumber(values.place.width),
        FormatPlainNumber(values.place.height),
        values.languageCode,
    };
    return WriteTextLinesAtomically(path, lines).ok();
}

WindowPlace DefaultWindowPlace(double screenWidthTwips, double screenHeightTwips)
{
    WindowPlace place;
    place.width = 14500;
    place.height = 9000;
    place.top = screenHeightTwips / 2 - place.height / 2;
    place.left = screenWidthTwips / 2 - place.width / 2;
    return place;
}

QString NextSkinNumber(const QString& skinNumber)
{
    double next = LeadingNumber(skinNumber) + 1;
    if (next > 3)
        next = 1;
    return FormatPlainNumber(next);
}

int ProgramNumberToStart(const QString& settingsPath)
{
    constexpr int MainProgram = 2;
    const Result<QStringList> lines = ReadSmallTextLines(settingsPath);
    if (!lines || lines->isEmpty())
        return MainProgram;
    const QString first = lines->constFirst().trimmed();
    for (int number : {1, 2, 3})
        if (first == QString::number(number))
            return number;
    return MainProgram;
}

QString DefaultLanguageCode()
{
    return QStringLiteral("en");
}

void ApplySettingsToState(SharedState& state, const std::optional<SettingsValues>& values,
                          const QString& ownSkinNumber)
{
    state.languageCode = values ? values->languageCode : QString();
    if (!UsableLanguageCode(state.languageCode))
        state.languageCode = DefaultLanguageCode();
    state.skinNumber = ownSkinNumber;
}

} // namespace kovra
