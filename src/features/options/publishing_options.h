#pragma once

#include "core/color.h"
#include "core/shared_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace kovra {

// The publishing options: how the pages look and sound and what the bottom text links to. They
// reach the program from three places (the flags of kovrapage-publish, a project's options file,
// the window's option bar and dialogs), and every value from any of them passes SetOptions before
// it is used, so that what is not the user's own markup cannot carry markup into the pages. The
// initial values are those every program starts with.
struct PublishingOptions
{
    QString title = QStringLiteral("HTML Title"); // the user's text; the writers escape it
    Rgb textColor = 0x000000;
    Rgb backColor = 0xFFFFFF;
    QString backImage;                              // file name in the program folder; empty: none
    QString alignment = QStringLiteral("Original"); // one of AlignmentNames()
    QString linesPerPage = QStringLiteral("40");    // a whole number, 1..MaxLinesPerPage
    QString fontSize = QStringLiteral("12");        // pixels, above 0 and up to MaxFontSize
    QString pageWidth = QStringLiteral("80%");      // percent of the window, 1..100, with "%"
    QString bottomText = DefaultBottomText();       // the user's markup, kept as written
    QString sound;                                  // file name in the program folder; empty: none
    QString bottomMail;                             // a mail address, or empty
    QString bottomLink = MakerWebAddress();         // a web address, or empty

    bool operator==(const PublishingOptions&) const = default;
};

enum class OptionKey {
    Title,
    TextColor,
    BackColor,
    BackImage,
    Alignment,
    LinesPerPage,
    FontSize,
    PageWidth,
    BottomText,
    Sound,
    BottomMail,
    BottomLink,
};

// Why a value was refused.
enum class OptionFault {
    NotAColor,       // a colour that is not #RRGGBB
    NotAnAlignment,  // none of AlignmentNames()
    NotLinesPerPage, // not a whole number within 1..MaxLinesPerPage
    NotAFontSize,    // not a number above 0 and up to MaxFontSize
    NotAPageWidth,   // not a percentage within 1..100
    NotAFileName,    // a folder, a colon, control characters, "." or "..", or too long
    NotAMailAddress, // no name@domain, or blanks, quotes, angle brackets, backslashes
    NotAWebAddress,  // blanks, quotes, angle brackets, backslashes, or a scheme other than
                     // http, https, ftp, ftps and mailto
};

constexpr int MaxLinesPerPage = 100000;
constexpr double MaxFontSize = 1000;
constexpr int MaxFileNameBytes = 255;
constexpr int MaxAddressLength = 2048;

// The alignments the pages know, in the order the window lists them.
QStringList AlignmentNames();

struct OptionProblem
{
    OptionKey key;
    QString value; // the value as it was given
    OptionFault fault;

    bool operator==(const OptionProblem&) const = default;
};

// Values as texts, in the order they were given: a colour as "#RRGGBB", every other option as
// the text it has in a flag, a line of the options file or a field of the window.
using OptionTexts = QList<std::pair<OptionKey, QString>>;

// Checks each given value and stores its normal form in options: numbers without blanks around
// them, "%" after the page width, the alignment's own spelling, a mail address without a leading
// "mailto:". A refused value leaves its option as it was and is reported; the others are taken.
// One address at most stands behind the bottom text: a non-empty mail address or web address
// given without the other empties the other (a batch that gives both keeps both as given).
QList<OptionProblem> SetOptions(PublishingOptions& options, const OptionTexts& given);

// Every option as the text SetOptions takes, in the order of OptionKey.
OptionTexts OptionTextsOf(const PublishingOptions& options);

// The problems SetOptions finds in options as they stand; none when every value is sound.
QList<OptionProblem> CheckOptions(const PublishingOptions& options);

} // namespace kovra
