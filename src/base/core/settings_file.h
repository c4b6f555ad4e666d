#pragma once

#include <QString>
#include <optional>

namespace kovra {

struct SharedState;

// Window place and size in twips, as the settings file keeps them.
struct WindowPlace
{
    double left = 0;
    double top = 0;
    double width = 14500;
    double height = 9000;
};

struct SettingsValues
{
    QString skinNumber;
    WindowPlace place;
    QString languageCode;
};

QString SettingsFilePath(const QString& programFolder);

// Reads KovraPage.ini. No value when the file is missing, unreadable, larger than a settings file
// can be (SmallFileLimit, not read whole), shorter than six lines, or damaged: coordinates (read
// with the leading-number rule) that are not finite, lie beyond a wall of screens or give a
// window smaller than 300 x 200 pixels. The caller then uses the centred default window, as for
// a missing file.
std::optional<SettingsValues> ReadSettingsFile(const QString& path);

// Writes the six CR LF lines atomically; the previous file survives a failed write.
bool WriteSettingsFile(const QString& path, const SettingsValues& values);

// The centred default window for a screen of the given size in twips.
WindowPlace DefaultWindowPlace(double screenWidthTwips, double screenHeightTwips);

// The variant number that follows the given one: the leading number plus one, 1 after 3.
QString NextSkinNumber(const QString& skinNumber);

// The program the launcher starts: 1, 2 or 3 as line 1 of the settings file names it (blanks
// around the number allowed), so a skin change takes effect at the next start; 2, the main
// program, when the file is missing or unreadable or its first line is not one of the three.
// Only line 1 is read: a file too short for the window's place still names the program.
int ProgramNumberToStart(const QString& settingsPath);

// Language code used when the settings file names none: programs fall back to English and
// record it at exit.
QString DefaultLanguageCode();

// Applies what was read (or the defaults) to the shared record: language code and skin number.
// A code that cannot name a file in the languages folder (empty, a path separator, control
// characters) gives the default language.
void ApplySettingsToState(SharedState& state, const std::optional<SettingsValues>& values,
                          const QString& ownSkinNumber);

} // namespace kovra
