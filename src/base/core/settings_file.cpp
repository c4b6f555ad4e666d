#include "core/settings_file.h"

#include "core/numbers.h"
#include "core/shared_state.h"
#include "platform/text_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace kovra {

namespace {

// Far beyond any real screen, small enough that twips-to-pixels never overflows.
constexpr double CoordinateLimit = 10'000'000.0;

double SaneCoordinate(double value)
{
    if (!std::isfinite(value))
        return 0.0;
    return std::clamp(value, -CoordinateLimit, CoordinateLimit);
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
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines || lines->size() < 6)
        return std::nullopt;
    SettingsValues values;
    values.skinNumber = lines->at(0);
    values.place.left = SaneCoordinate(LeadingNumber(lines->at(1)));
    values.place.top = SaneCoordinate(LeadingNumber(lines->at(2)));
    values.place.width = SaneCoordinate(LeadingNumber(lines->at(3)));
    values.place.height = SaneCoordinate(LeadingNumber(lines->at(4)));
    values.languageCode = lines->at(5);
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
    return WriteTextLinesAtomically(path, lines);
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
