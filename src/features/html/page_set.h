#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kovra {

constexpr int MaxPages = 1000;

// Plain values, each escaped by the writer for where it goes (CSS, attribute, URL); the page
// text itself is the user's markup and is written as it is.
struct PageOptions
{
    QString fontSize;  // txtFont, trimmed when written
    QString pageWidth; // txtPageW, trimmed when written
    QString alignment; // cboAlignment: "Original", "Left", ...
    QString foreColorHex = QStringLiteral("#000000");
    QString backColorHex = QStringLiteral("#FFFFFF");
    QString backImagePath;
    int siteMode = 0; // 1: every line in its own blockquote; anything else: lines joined by <br />
};

// Page texts cut at every "<newpage>", at most maxPages of them (at least one, possibly empty).
QStringList SplitPages(const QString& text, int maxPages = MaxPages);

// The number of the last page WritePageSet writes for this text, pages numbered from 0: the
// number of markers, at most MaxPages - 1.
int LastPageNumber(const QString& text);

// The complete content page (22 CR LF lines, 23 in blockquote mode) for one page text.
QString PageHtml(const QString& outputStem, const QString& pageText, const PageOptions& options);

struct PageSetResult
{
    bool ok = true;
    QString error; // what failed, naming the file
    int filesWritten = 0;
    int pageCount = 0; // the new pageCount (unchanged value passed in for a text without markers)
    bool cutShort = false; // the text holds more than MaxPages pages; the rest was left out
    QString firstPagePath;
    QString totalStatus; // "Total Files : " with the number of files, for StaLab(1)
};

// Writes outputStem_0.html ... into folder. progress(k, path) is called before page k >= 1 is
// written so the caller can show "Publishing <path>" and keep the window painting. Stops at the
// first file that cannot be written. After the last page, outputStem_(N+1).html is deleted when
// it exists (N files written), for a single page as well as for several.
PageSetResult WritePageSet(const QString& folder, const QString& outputStem, const QString& text,
                           const PageOptions& options, int pageCountFromLayout,
                           const std::function<void(int, const QString&)>& progress = {});

} // namespace kovra
