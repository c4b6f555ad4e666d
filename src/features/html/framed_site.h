#pragma once

#include <QString>

namespace kovra {

// Every field but encodedTitle (already HTML text, see EncodeTitle) and bottomText (the user's
// own markup, written as it is) is a plain value: the writer escapes each for the place it goes
// (html/escape.h), so no value can change the structure of a frame.
struct FramedSiteInput
{
    QString outputStem;
    QString encodedTitle;
    QString foreColorHex = QStringLiteral("#000000");
    QString backColorHex = QStringLiteral("#FFFFFF");
    QString backImagePath;
    QString soundPath;
    QString bottomMail;
    QString bottomLink;
    QString bottomText;
    int lastPage = 0;                        // P: the number of the last page, pages counted from 0
    QString topLeftCaption, topRightCaption; // entries 116, 117
    QString bottomLeftCaption, bottomRightCaption; // entries 118, 119
    QString pageWord, ofWord;                      // entries 124, 125
};

// One template line after the top-frame rules; embedLine receives the sound line to write before
// it (empty when none).
QString ApplyTopTemplateLine(const QString& line, const FramedSiteInput& input, QString* embedLine);
QString ApplyBottomTemplateLine(const QString& line, const FramedSiteInput& input);
// The entry page: 16 CR LF lines.
QString FramesetHtml(const FramedSiteInput& input);

struct FramedSiteResult
{
    bool ok = true;
    QString error; // names the template or output file that failed
};

// Writes stem.html, stemTop.html and stemBottom.html into outputFolder from the templates
// KovraTop.bin and KovraBot.bin in templateFolder. Both templates are read before anything is
// written, so a missing template leaves the folder untouched.
FramedSiteResult WriteFramedSite(const QString& templateFolder, const QString& outputFolder,
                                 const FramedSiteInput& input);

} // namespace kovra
