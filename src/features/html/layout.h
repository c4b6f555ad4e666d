#pragma once

#include <QString>

namespace kovra {

struct LayoutResult
{
    QString text;                  // the laid-out text with "<newpage>" marker lines
    int pageCount = 0;             // markers inserted = number of the last page
    long long estimatedLines = 0;  // display-line estimate over the whole text
    bool linesPerPageValid = true; // false when the lines-per-page text gave a value below 1
    QString totalStatus;           // "Total Page : " with the page total, for StaLab(1)
};

// Lines per page from the option text: leading number, rounded half to even.
int LinesPerPage(const QString& linesText);

// Cuts the text into pages by inserting "<newpage>" marker lines where the line estimate passes
// a multiple of the lines per page. Marker lines of an earlier layout ("<newpage>" + CR LF at the
// start of a line) are dropped first; markers typed inside a line, at a line's end or at the very
// end of the text stay. Spaces at the very start and end of the text are trimmed. Linear in the
// text. With fewer than one line per page the text is returned without the old marker lines (one
// page) and linesPerPageValid is false.
LayoutResult LayOutPages(const QString& text, const QString& linesPerPageText);

} // namespace kovra
