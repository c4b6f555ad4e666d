#pragma once

#include "options/publishing_options.h"

#include <QStringList>

namespace kovra {

// The options file of a project holds the publishing options as OptionLineCount lines, one
// option to a line:
//
//   1 title             5-7 background colour    11 font size       15 bottom mail address
//   2-4 text colour     8 background picture     12 page width      16 bottom web address
//   (red, green, blue)  9 alignment              13 bottom text
//                       10 lines per page        14 sound
//
// A colour component is written " 255 " and read leniently (ColorComponentFromLine), so that
// files written by any version open; every other line is a value for SetOptions.

// The sixteen lines of the options.
QStringList OptionsFileLines(const PublishingOptions& options);

// The values the lines of an options file give, for SetOptions. A short file gives only the
// options it holds; a colour whose component lines are only partly there takes the missing
// components from current.
OptionTexts OptionTextsFromFileLines(const QStringList& lines, const PublishingOptions& current);

// The line of the options file that holds an option (the first of a colour's three lines).
int OptionsFileLine(OptionKey key);

} // namespace kovra
