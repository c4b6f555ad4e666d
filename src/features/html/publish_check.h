#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovra {

class MessageTable;

// The language-file entries of the check, gathered here so they can be renumbered together.
namespace CheckEntry {
constexpr int UnclosedElement = 171;
constexpr int MisnestedEnd = 172;
constexpr int StrayEndTag = 173;
constexpr int UnknownElement = 174;
constexpr int UnterminatedTag = 175;
constexpr int UnclosedComment = 176;
constexpr int StrayLessThan = 177;
constexpr int StrayAmpersand = 178;
constexpr int ReferenceWithoutSemicolon = 179;
constexpr int MissingMedia = 180;
constexpr int NotCopied = 181;
constexpr int DeadLink = 182;
constexpr int MissingBackground = 183;
constexpr int MissingSound = 184;
constexpr int EmptyTitle = 185;
constexpr int OnePage = 186;
constexpr int TooManyPages = 187;
constexpr int Unlisted = 188;
constexpr int Last = Unlisted;
} // namespace CheckEntry

// Where each problem stands, and what its fix does (none where none is said).
enum class CheckKind {
    // Markup that loses or hides text. Each page (the text between "<newpage>" markers) is a
    // document of its own, so an element must be closed on the page it was opened on.
    UnclosedElement, // at the opening tag of an element not closed before the end of its page;
                     // the end tag goes in at the end of the element's line when a phrase or
                     // heading element was opened on it with text behind it, else where the
                     // page's markup ends (none for script, style and the like: they hide the
                     // rest of the page)
    MisnestedEnd,    // at an end tag that closes its element while others inside are open;
                     // their end tags go in before it
    StrayEndTag,     // at an end tag with no open element of its name; it is removed
    UnknownElement,  // at a start or end tag whose name is no HTML element; the tag is shown as
                     // text (none for a misspelt page marker such as <NEWPAGE>)
    UnterminatedTag, // at a tag with no ">" before the next "<", or a quote open at a line end
    UnclosedComment, // at a "<!--" with no "-->" on its page
    StrayLessThan,   // at a "<" that starts no tag; escaped as "&lt;"
    StrayAmpersand,  // at an "&" that starts no known character reference; escaped as "&amp;"
    ReferenceWithoutSemicolon, // at a known character reference without its ";"; added
    // Files the pages use.
    MissingMedia,      // at an <img>, <embed>, <source>, <audio> or <video> whose src is not there;
                       // the tag is removed (none for audio and video, which have end tags)
    NotCopied,         // a file that is in the program folder but not copied to the pages; fixed as
                       // a missing one
    DeadLink,          // at an <a> or <area> whose href names a local file that is not there; an
                       // <area> is removed, an <a> closed by its own end tag loses both tags
    MissingBackground, // the background picture (an option); the fix drops it
    MissingSound,      // the background sound (an option); the fix drops it
    // Options.
    EmptyTitle,   // the HTML title is empty or blank
    OnePage,      // a long text that layout would leave on one page
    TooManyPages, // layout would make more pages than a publication holds
};

// One change to the text: length characters from position replaced by text (0: an insertion).
struct TextEdit
{
    qsizetype position = 0; // index into the text (UTF-16 units, like QString)
    qsizetype length = 0;
    QString text;
    int order = 0; // among insertions at one position, the higher order is inserted first
};

// What "fix" does for one problem; empty when the problem has no fix.
struct CheckFix
{
    QList<TextEdit> edits;
    bool clearBackgroundPicture = false;
    bool clearSound = false;

    bool IsEmpty() const { return edits.isEmpty() && !clearBackgroundPicture && !clearSound; }
};

struct CheckProblem
{
    CheckKind kind = CheckKind::UnclosedElement;
    // Where the problem is in the text. Problems with the options have no place: position -1,
    // line 0 and column 0.
    qsizetype position = -1; // index into the text, for putting the caret there
    int line = 0;            // 1-based; CR LF, a lone CR and a lone LF each end a line
    int column = 0;          // 1-based, in characters (a character beyond U+FFFF counts once)
    int entry = 0;           // the message, a CheckEntry value
    QStringList arguments;   // fill %1, %2, ... of the message
    CheckFix fix;
};

struct CheckInput
{
    QString text;              // the editor text, CR LF line ends
    QString title;             // the HTML title box
    QString linesPerPage;      // the lines-per-page box, as typed
    QString backImage;         // background picture file name; empty when there is none
    QString sound;             // background sound file name; empty when there is none
    QString programFolder;     // where the media files are taken from
    QString publicationFolder; // UPLOAD/<project>; empty when there is no project yet
    // Whether relativePath ("/"-separated, possibly with ".." steps) names an existing file or
    // folder below folder, with every name in the letter case it has on disk. When empty the
    // disk is asked; tests put a list of names here.
    std::function<bool(const QString& folder, const QString& relativePath)> fileExists;
};

// A text longer than this many display lines (layout's estimate) is "long": on one page it
// makes the reader scroll through two and a half pages of the usual 40 lines.
constexpr long long LongTextLines = 100;

// At most this many problems are listed; the rest are only counted.
constexpr int MaxListedProblems = 10000;

struct CheckResult
{
    // The first MaxListedProblems problems by position, the problems with the options first,
    // then in the order of the text.
    QList<CheckProblem> problems;
    qsizetype unlisted = 0; // problems found beyond those listed
};

// Checks a publication before it is written: the markup of the text, the files its pages use,
// the background picture and sound, the title and the lines per page. Reads the text once and
// asks about each distinct file name once, so it runs in time linear in the text (plus layout's
// estimate, which is linear too). HTML as browsers read it is accepted: tag and attribute names
// in any letter case, unquoted attribute values, void elements (<br>, <img>, ... with or without
// "/>", and their stray end tags), the end tags HTML lets the writer leave out (p, li, dt, dd,
// tr, td, th, thead, tbody, tfoot, caption, colgroup, option, optgroup, rb, rt, rtc, rp, html,
// head, body), "&" inside attribute values (addresses often carry one), comments, <!DOCTYPE>
// and <?...?>, the contents of script, style, title, textarea, xmp, iframe, noembed and
// noframes as text, and svg and math with elements of any name. Paragraphs may hold block
// elements, as the alignment commands wrap any selection in <p align=...>.
//
// Files: a picture or sound the text uses must either lie directly in the program folder under
// a name ending in one of the types publishing copies (.gif .jpg .png .wav .mid .mp3, any case)
// or already be in the publication folder; a link to a relative address must lead to such a
// file, to a page publishing writes (named after the title) or to any file of the publication
// folder. Names are compared with the letter case on disk, as a web server does. Addresses
// with a scheme (http:, mailto:, ...), starting with "/" or "//", or empty are not looked up.
CheckResult CheckBeforePublishing(const CheckInput& input);

struct FixedText
{
    QString text;
    int applied = 0;                     // problems whose fix was made
    bool clearBackgroundPicture = false; // a fix made drops the background picture
    bool clearSound = false;             // a fix made drops the background sound
};

// The text with the fixes of the given problems made, positions taken from the text as it was
// checked (later positions do not move as earlier edits change the length). A fix whose edits
// fall outside the text or overlap an edit of an earlier problem in the list is left out whole.
// Problems without a fix are passed over. The fixes of all problems CheckBeforePublishing lists
// for a text fit together: when each problem has one, the fixed text holds none of them.
FixedText ApplyFixes(const QString& text, const QList<CheckProblem>& problems);

// The problem's message from the language texts, its arguments filled in.
QString ProblemMessage(const CheckProblem& problem, const MessageTable& messages);

// "LINE:COLUMN: message", as kovrapage-publish prints it; "0:0: message" for the options.
QString FormatProblem(const CheckProblem& problem, const MessageTable& messages);

// The line that follows a list cut at MaxListedProblems; empty when nothing was left out.
QString UnlistedMessage(const CheckResult& result, const MessageTable& messages);

} // namespace kovra
