#include "html/publish_check.h"

#include "core/message_table.h"
#include "html/character_references.h"
#include "html/layout.h"
#include "html/output_stem.h"
#include "html/page_set.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kovra {

namespace {

using namespace std::string_view_literals;

const QString Marker = QStringLiteral("<newpage>");

// ---------------------------------------------------------------------------------------------
// The elements browsers know.

enum ElementFlag : unsigned {
    Void = 1u << 0,        // never has content or an end tag
    OptionalEnd = 1u << 1, // the end tag may be left out
    RawText = 1u << 2,     // the content is text up to the element's own end tag
    LineScoped = 1u << 3,  // usually opened and closed on one line (phrase and heading elements)
    ForeignRoot = 1u << 4, // svg and math: inside them elements of any name are fine
    Plaintext = 1u << 5,   // everything after it is text
};

struct Element
{
    std::string_view name;
    unsigned flags;
};

// Sorted by name for a binary search.
constexpr std::array Elements{
    Element{"a"sv, LineScoped},
    Element{"abbr"sv, LineScoped},
    Element{"acronym"sv, LineScoped},
    Element{"address"sv, 0},
    Element{"applet"sv, 0},
    Element{"area"sv, Void},
    Element{"article"sv, 0},
    Element{"aside"sv, 0},
    Element{"audio"sv, 0},
    Element{"b"sv, LineScoped},
    Element{"base"sv, Void},
    Element{"basefont"sv, Void},
    Element{"bdi"sv, LineScoped},
    Element{"bdo"sv, LineScoped},
    Element{"bgsound"sv, Void},
    Element{"big"sv, LineScoped},
    Element{"blockquote"sv, 0},
    Element{"body"sv, OptionalEnd},
    Element{"br"sv, Void},
    Element{"button"sv, 0},
    Element{"canvas"sv, 0},
    Element{"caption"sv, OptionalEnd},
    Element{"center"sv, 0},
    Element{"cite"sv, LineScoped},
    Element{"code"sv, LineScoped},
    Element{"col"sv, Void},
    Element{"colgroup"sv, OptionalEnd},
    Element{"data"sv, LineScoped},
    Element{"datalist"sv, 0},
    Element{"dd"sv, OptionalEnd},
    Element{"del"sv, LineScoped},
    Element{"details"sv, 0},
    Element{"dfn"sv, LineScoped},
    Element{"dialog"sv, 0},
    Element{"dir"sv, 0},
    Element{"div"sv, 0},
    Element{"dl"sv, 0},
    Element{"dt"sv, OptionalEnd},
    Element{"em"sv, LineScoped},
    Element{"embed"sv, Void},
    Element{"fieldset"sv, 0},
    Element{"figcaption"sv, 0},
    Element{"figure"sv, 0},
    Element{"font"sv, LineScoped},
    Element{"footer"sv, 0},
    Element{"form"sv, 0},
    Element{"frame"sv, Void},
    Element{"frameset"sv, 0},
    Element{"h1"sv, LineScoped},
    Element{"h2"sv, LineScoped},
    Element{"h3"sv, LineScoped},
    Element{"h4"sv, LineScoped},
    Element{"h5"sv, LineScoped},
    Element{"h6"sv, LineScoped},
    Element{"head"sv, OptionalEnd},
    Element{"header"sv, 0},
    Element{"hgroup"sv, 0},
    Element{"hr"sv, Void},
    Element{"html"sv, OptionalEnd},
    Element{"i"sv, LineScoped},
    Element{"iframe"sv, RawText},
    Element{"image"sv, Void},
    Element{"img"sv, Void},
    Element{"input"sv, Void},
    Element{"ins"sv, LineScoped},
    Element{"isindex"sv, Void},
    Element{"kbd"sv, LineScoped},
    Element{"keygen"sv, Void},
    Element{"label"sv, LineScoped},
    Element{"legend"sv, 0},
    Element{"li"sv, OptionalEnd},
    Element{"link"sv, Void},
    Element{"listing"sv, 0},
    Element{"main"sv, 0},
    Element{"map"sv, 0},
    Element{"mark"sv, LineScoped},
    Element{"marquee"sv, 0},
    Element{"math"sv, ForeignRoot},
    Element{"menu"sv, 0},
    Element{"menuitem"sv, 0},
    Element{"meta"sv, Void},
    Element{"meter"sv, 0},
    Element{"nav"sv, 0},
    Element{"nobr"sv, LineScoped},
    Element{"noembed"sv, RawText},
    Element{"noframes"sv, RawText},
    Element{"noscript"sv, 0},
    Element{"object"sv, 0},
    Element{"ol"sv, 0},
    Element{"optgroup"sv, OptionalEnd},
    Element{"option"sv, OptionalEnd},
    Element{"output"sv, 0},
    Element{"p"sv, OptionalEnd},
    Element{"param"sv, Void},
    Element{"picture"sv, 0},
    Element{"plaintext"sv, Plaintext},
    Element{"pre"sv, 0},
    Element{"progress"sv, 0},
    Element{"q"sv, LineScoped},
    Element{"rb"sv, OptionalEnd},
    Element{"rp"sv, OptionalEnd},
    Element{"rt"sv, OptionalEnd},
    Element{"rtc"sv, OptionalEnd},
    Element{"ruby"sv, LineScoped},
    Element{"s"sv, LineScoped},
    Element{"samp"sv, LineScoped},
    Element{"script"sv, RawText},
    Element{"search"sv, 0},
    Element{"section"sv, 0},
    Element{"select"sv, 0},
    Element{"slot"sv, 0},
    Element{"small"sv, LineScoped},
    Element{"source"sv, Void},
    Element{"span"sv, LineScoped},
    Element{"strike"sv, LineScoped},
    Element{"strong"sv, LineScoped},
    Element{"style"sv, RawText},
    Element{"sub"sv, LineScoped},
    Element{"summary"sv, 0},
    Element{"sup"sv, LineScoped},
    Element{"svg"sv, ForeignRoot},
    Element{"table"sv, 0},
    Element{"tbody"sv, OptionalEnd},
    Element{"td"sv, OptionalEnd},
    Element{"template"sv, 0},
    Element{"textarea"sv, RawText},
    Element{"tfoot"sv, OptionalEnd},
    Element{"th"sv, OptionalEnd},
    Element{"thead"sv, OptionalEnd},
    Element{"time"sv, LineScoped},
    Element{"title"sv, RawText},
    Element{"tr"sv, OptionalEnd},
    Element{"track"sv, Void},
    Element{"tt"sv, LineScoped},
    Element{"u"sv, LineScoped},
    Element{"ul"sv, 0},
    Element{"var"sv, LineScoped},
    Element{"video"sv, 0},
    Element{"wbr"sv, Void},
    Element{"xmp"sv, RawText},
};

constexpr bool ElementsSorted()
{
    for (std::size_t i = 1; i < Elements.size(); ++i)
        if (!(Elements[i - 1].name < Elements[i].name))
            return false;
    return true;
}
static_assert(ElementsSorted(), "the element table must stay sorted for the binary search");

constexpr int ElementId(std::string_view name)
{
    for (std::size_t i = 0; i < Elements.size(); ++i)
        if (Elements[i].name == name)
            return int(i);
    return -1;
}

constexpr int IdA = ElementId("a"sv);
constexpr int IdArea = ElementId("area"sv);
constexpr int IdAudio = ElementId("audio"sv);
constexpr int IdEmbed = ElementId("embed"sv);
constexpr int IdImg = ElementId("img"sv);
constexpr int IdSource = ElementId("source"sv);
constexpr int IdVideo = ElementId("video"sv);

constexpr std::size_t LongestElementName = 10;

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c)
{
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The white space of HTML's tokenizer.
bool IsHtmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

char16_t AsciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// An ASCII name in any letter case; lower is in lower case.
bool IsName(QStringView text, std::string_view lower)
{
    if (std::size_t(text.size()) != lower.size())
        return false;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (AsciiLower(text[qsizetype(i)].unicode()) != char16_t(lower[i]))
            return false;
    return true;
}

// The index of a known element, or -1.
int FindElement(QStringView name)
{
    if (name.isEmpty() || std::size_t(name.size()) > LongestElementName)
        return -1;
    char lower[LongestElementName];
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = AsciiLower(name[i].unicode());
        if (c > 0x7F)
            return -1;
        lower[i] = char(c);
    }
    const std::string_view key(lower, std::size_t(name.size()));
    const auto found = std::lower_bound(
        Elements.begin(), Elements.end(), key,
        [](const Element& element, std::string_view k) { return element.name < k; });
    return found != Elements.end() && found->name == key ? int(found - Elements.begin()) : -1;
}

QString AsciiLowerString(QStringView text)
{
    QString lower = text.toString();
    for (QChar& c : lower)
        c = QChar(AsciiLower(c.unicode()));
    return lower;
}

// ---------------------------------------------------------------------------------------------
// Addresses in href and src.

// The character references an address can hold decoded: the ones for characters that have a
// meaning in markup, the hard space and numeric ones. Others stay as they are.
QString DecodeAttribute(QStringView value)
{
    if (!value.contains(u'&'))
        return value.toString();
    static const std::array<std::pair<QStringView, char32_t>, 6> named{{
        {u"amp;", U'&'},
        {u"lt;", U'<'},
        {u"gt;", U'>'},
        {u"quot;", U'"'},
        {u"apos;", U'\''},
        {u"nbsp;", U'\u00A0'},
    }};
    QString out;
    out.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        if (value[i] != u'&') {
            out.append(value[i++]);
            continue;
        }
        const QStringView rest = value.mid(i + 1);
        bool done = false;
        for (const auto& [name, code] : named) {
            if (rest.startsWith(name)) {
                out.append(QString::fromUcs4(&code, 1));
                i += 1 + name.size();
                done = true;
                break;
            }
        }
        if (!done && rest.startsWith(u'#')) {
            const bool hex = rest.size() > 1 && (rest[1] == u'x' || rest[1] == u'X');
            qsizetype k = hex ? 2 : 1;
            char32_t code = 0;
            const qsizetype digitsStart = k;
            while (k < rest.size() &&
                   (hex ? IsHexDigit(rest[k].unicode()) : IsAsciiDigit(rest[k].unicode()))) {
                const char16_t c = rest[k].unicode();
                const int digit = IsAsciiDigit(c) ? c - u'0' : (AsciiLower(c) - u'a' + 10);
                if (code <= 0x10FFFF)
                    code = code * (hex ? 16 : 10) + char32_t(digit);
                ++k;
            }
            if (k > digitsStart && k < rest.size() && rest[k] == u';' && code > 0 &&
                code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                out.append(QString::fromUcs4(&code, 1));
                i += 1 + k + 1;
                done = true;
            }
        }
        if (!done)
            out.append(value[i++]);
    }
    return out;
}

// The local path an address names, "/"-separated and cleaned; empty for an address that is not
// looked up (a scheme, a path from the server's root, only a fragment or query, or nothing).
QString LocalPath(QStringView value)
{
    while (!value.isEmpty() && IsHtmlSpace(value.front().unicode()))
        value = value.mid(1);
    while (!value.isEmpty() && IsHtmlSpace(value.back().unicode()))
        value.chop(1);
    QString address = DecodeAttribute(value);
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (address[i] == u'#' || address[i] == u'?') {
            address.truncate(i);
            break;
        }
    }
    address.replace(u'\\', u'/');
    if (address.isEmpty() || address.startsWith(u'/'))
        return {};
    // A scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    if (IsAsciiLetter(address[0].unicode())) {
        for (qsizetype i = 1; i < address.size(); ++i) {
            const char16_t c = address[i].unicode();
            if (c == u':')
                return {};
            if (!(IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.'))
                break;
        }
    }
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(address.toUtf8()));
    if (decoded.contains(QChar(0)))
        return {};
    const QString cleaned = QDir::cleanPath(decoded);
    return cleaned == QLatin1String(".") ? QString() : cleaned;
}

// The file types publishing copies from the program folder (any letter case).
bool IsCopiedType(const QString& name)
{
    static const std::array<QLatin1StringView, 6> types{
        QLatin1StringView(".gif"), QLatin1StringView(".jpg"), QLatin1StringView(".png"),
        QLatin1StringView(".wav"), QLatin1StringView(".mid"), QLatin1StringView(".mp3"),
    };
    for (const QLatin1StringView type : types)
        if (name.endsWith(type, Qt::CaseInsensitive) && name.size() > type.size())
            return true;
    return false;
}

// The disk as fileExists: every name below the folder must be listed in its parent folder in
// the same letter case, which matters on file systems that ignore case.
class DiskLookup
{
public:
    bool Exists(const QString& folder, const QString& relativePath)
    {
        const QString cleaned = QDir::cleanPath(relativePath);
        const QString full = QDir::cleanPath(folder + u'/' + cleaned);
        if (!QFileInfo::exists(full))
            return false;
        if (cleaned == QLatin1String("."))
            return true;
        const QStringList parts = cleaned.split(u'/');
        if (parts.contains(QStringLiteral("..")))
            return Listed(QFileInfo(full).absolutePath(), QFileInfo(full).fileName());
        QString parent = folder;
        for (const QString& part : parts) {
            if (!Listed(parent, part))
                return false;
            parent += u'/' + part;
        }
        return true;
    }

private:
    bool Listed(const QString& folder, const QString& name)
    {
        auto found = m_listings.constFind(folder);
        if (found == m_listings.constEnd()) {
            const QDir dir(folder);
            // A folder that cannot be listed cannot tell the case: the name is taken as it is.
            std::optional<QSet<QString>> names;
            if (dir.isReadable()) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                          QDir::System | QDir::NoDotAndDotDot);
                names.emplace(entries.cbegin(), entries.cend());
            }
            found = m_listings.insert(folder, names);
        }
        return !found->has_value() || (*found)->contains(name);
    }

    QHash<QString, std::optional<QSet<QString>>> m_listings;
};

// Looks a QString key up by a view of the text, without making a string of it first.
struct ViewHash
{
    using is_transparent = void;
    std::size_t operator()(QStringView text) const { return qHash(text); }
};
struct ViewEqual
{
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const { return a == b; }
};

// ---------------------------------------------------------------------------------------------
// The problems found so far: the first MaxListedProblems by position are kept.

class Collector
{
public:
    void Add(CheckProblem problem)
    {
        ++m_total;
        if (problem.position > m_cutoff)
            return;
        m_kept.push_back(std::move(problem));
        if (m_kept.size() >= std::size_t(2) * MaxListedProblems)
            Trim();
    }

    // False once a problem at this position can no longer be among the listed ones.
    bool Keeps(qsizetype position) const { return position <= m_cutoff; }
    void CountOnly() { ++m_total; }

    void Finish(const QString& text, CheckResult& result)
    {
        Trim();
        Locate(text);
        result.problems = QList<CheckProblem>(std::make_move_iterator(m_kept.begin()),
                                              std::make_move_iterator(m_kept.end()));
        result.unlisted = m_total - qsizetype(m_kept.size());
    }

private:
    // Keeps the earliest problems; a later one can no longer be among them.
    void Trim()
    {
        std::stable_sort(
            m_kept.begin(), m_kept.end(),
            [](const CheckProblem& a, const CheckProblem& b) { return a.position < b.position; });
        if (m_kept.size() > std::size_t(MaxListedProblems)) {
            m_kept.resize(std::size_t(MaxListedProblems));
            m_cutoff = m_kept.back().position;
        }
    }

    // Line and column of every problem in one pass over the text, the problems in order.
    void Locate(const QString& text)
    {
        const QChar* data = text.constData();
        const qsizetype size = text.size();
        qsizetype at = 0;
        int line = 1;
        int column = 1;
        for (CheckProblem& problem : m_kept) {
            if (problem.position < 0)
                continue;
            const qsizetype target = std::min(problem.position, size);
            while (at < target) {
                const char16_t c = data[at].unicode();
                if (c == u'\r') {
                    ++line;
                    column = 1;
                } else if (c == u'\n') {
                    if (!(at > 0 && data[at - 1] == u'\r')) {
                        ++line;
                        column = 1;
                    }
                } else if (!(QChar::isLowSurrogate(c) && at > 0 &&
                             data[at - 1].isHighSurrogate())) {
                    ++column;
                }
                ++at;
            }
            problem.line = line;
            problem.column = column;
        }
    }

    std::vector<CheckProblem> m_kept;
    qsizetype m_total = 0;
    qsizetype m_cutoff = std::numeric_limits<qsizetype>::max();
};

CheckProblem Problem(CheckKind kind, qsizetype position, int entry, QStringList arguments,
                     CheckFix fix = {})
{
    CheckProblem problem;
    problem.kind = kind;
    problem.position = position;
    problem.entry = entry;
    problem.arguments = std::move(arguments);
    problem.fix = std::move(fix);
    return problem;
}

QString Opening(const QString& name)
{
    return QStringLiteral("<") + name + QStringLiteral(">");
}

QString Closing(const QString& name)
{
    return QStringLiteral("</") + name + QStringLiteral(">");
}

// The order of an insertion that completes the text before it (the ";" of a reference): it goes
// in before the end tags that other fixes put at the same place.
constexpr int EndsWhatStandsBefore = std::numeric_limits<int>::max();

CheckFix Replace(qsizetype position, qsizetype length, const QString& text, int order = 0)
{
    CheckFix fix;
    fix.edits.append(TextEdit{position, length, text, order});
    return fix;
}

// ---------------------------------------------------------------------------------------------
// The check.

class Checker
{
public:
    Checker(const CheckInput& input, Collector& out)
        : m_input(input), m_text(input.text), m_data(input.text.constData()), m_out(out),
          m_stem(MakeOutputStem(input.title))
    {
        m_openCount.assign(Elements.size(), 0);
    }

    // The options first: they find the page markers the markup check goes by.
    void CheckOptions();
    void CheckMarkup();

private:
    enum class FileState { Found, NotCopied, Missing };

    struct Open
    {
        int element = 0;
        bool needsEnd = true;
        bool lineScoped = false;
        bool foreignRoot = false;
        bool pendingLink = false;
        qsizetype tagStart = 0;
        qsizetype tagEnd = 0;
        qsizetype lineEnd = -1; // where a missing end tag goes when the element is left open
    };

    struct Tag
    {
        qsizetype start = 0; // the "<"
        qsizetype end = 0;   // behind the ">"
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        bool isEnd = false;
        bool selfClosing = false;
        qsizetype hrefStart = -1, hrefEnd = -1;
        qsizetype srcStart = -1, srcEnd = -1;
    };

    void CheckPage(qsizetype start, qsizetype end);
    qsizetype LessThan(qsizetype at);
    qsizetype Ampersand(qsizetype at);
    struct Reference
    {
        enum Kind { Known, Stray, NoSemicolon } kind;
        qsizetype end;  // behind the name or number
        qsizetype next; // where reading goes on: behind a ";" that ends it
    };
    Reference ReadReference(qsizetype at, qsizetype end) const;
    CheckFix ShowAsText(qsizetype from, qsizetype to) const;
    void LineEnd(qsizetype at);
    qsizetype ParseTag(Tag& tag); // the next index; tag.end == 0 when the tag is unterminated
    qsizetype StartTag(const Tag& tag, int element);
    void EndTag(const Tag& tag, int element);
    qsizetype SkipRawText(const Tag& tag, int element);
    qsizetype SkipTo(qsizetype from, QStringView what, qsizetype lt, bool comment);
    void PopTop();
    void ClosePage();
    void CheckSource(const Tag& tag, int element);
    bool CheckLink(const Tag& tag, bool removable);
    int ForeignElement(QStringView name);
    QString ElementName(int element) const;
    void AppendClosing(QString& out, int element) const;

    bool Exists(bool publication, const QString& path);
    FileState MediaState(const QString& path);
    FileState AddressState(QStringView value, bool link);
    bool IsGeneratedPage(const QString& path) const;
    void Report(CheckKind kind, qsizetype position, int entry, QStringList arguments,
                CheckFix fix = {})
    {
        m_out.Add(Problem(kind, position, entry, std::move(arguments), std::move(fix)));
    }
    // False, and counted, for a problem that can no longer be listed: a text full of problems
    // then costs no more than one without.
    bool Listed(qsizetype position)
    {
        if (m_out.Keeps(position))
            return true;
        m_out.CountOnly();
        return false;
    }
    void ReportUnterminated(qsizetype lt, qsizetype nameEnd)
    {
        if (Listed(lt))
            Report(CheckKind::UnterminatedTag, lt, CheckEntry::UnterminatedTag,
                   {m_text.mid(lt, std::min<qsizetype>(nameEnd - lt, 40))});
    }
    QString Fragment(qsizetype from, qsizetype to) const { return m_text.mid(from, to - from); }
    // From here to the end of the page the browser reads no more markup: the end tags still
    // missing go in before this place.
    qsizetype RestIsText(qsizetype from)
    {
        m_markupEnd = from;
        return m_pageEnd;
    }

    const CheckInput& m_input;
    const QString& m_text;
    const QChar* m_data;
    Collector& m_out;
    const QString m_stem;
    int m_pages = 1;                  // the pages publishing writes, for links to them
    std::vector<qsizetype> m_markers; // where the page markers stand

    qsizetype m_pageEnd = 0;
    qsizetype m_lineStart = 0;
    qsizetype m_markupEnd = 0; // where the markup of the page ends: its end, or text runs on
    std::vector<Open> m_stack;
    std::vector<int> m_openCount; // per element id: how many are open on this page
    int m_foreignDepth = 0;
    std::vector<CheckProblem> m_pendingLinks; // dead links waiting for their </a>, innermost last
    QHash<QString, int> m_foreignNames;       // ids beyond Elements for names inside svg and math
    QStringList m_foreignNameList;            // their names, by id minus the size of Elements

    DiskLookup m_disk;
    std::unordered_map<QString, FileState, ViewHash, ViewEqual> m_addresses[2]; // src, href
    QHash<QString, bool> m_exists[2]; // program folder, publication folder
};

// ---- options

void Checker::CheckOptions()
{
    if (m_input.title.trimmed().isEmpty())
        Report(CheckKind::EmptyTitle, -1, CheckEntry::EmptyTitle, {});

    const auto checkOptionFile = [this](const QString& name, CheckKind missingKind,
                                        int missingEntry, bool background) {
        if (name.isEmpty())
            return;
        const QString path = LocalPath(name);
        const FileState state = path.isEmpty() ? FileState::Found : MediaState(path);
        if (state == FileState::Found)
            return;
        CheckFix fix;
        (background ? fix.clearBackgroundPicture : fix.clearSound) = true;
        if (state == FileState::NotCopied)
            Report(CheckKind::NotCopied, -1, CheckEntry::NotCopied, {name}, fix);
        else
            Report(missingKind, -1, missingEntry, {name}, fix);
    };
    checkOptionFile(m_input.backImage, CheckKind::MissingBackground, CheckEntry::MissingBackground,
                    true);
    checkOptionFile(m_input.sound, CheckKind::MissingSound, CheckEntry::MissingSound, false);

    // The page markers as the text stands, found once for the markup check as well. Layout
    // drops the marker lines it wrote before (a marker at a line start with CR LF behind it) and
    // keeps those typed elsewhere.
    qsizetype typedMarkers = 0;
    for (qsizetype at = m_text.indexOf(Marker); at >= 0;
         at = m_text.indexOf(Marker, at + Marker.size())) {
        m_markers.push_back(at);
        const bool startsLine =
            at == 0 || (at >= 2 && m_data[at - 2] == u'\r' && m_data[at - 1] == u'\n');
        const qsizetype after = at + Marker.size();
        const bool crLfBehind =
            after + 1 < m_text.size() && m_data[after] == u'\r' && m_data[after + 1] == u'\n';
        if (!(startsLine && crLfBehind))
            ++typedMarkers;
    }

    // Layout's own count, so the check and the pages agree on where the text is cut.
    const LayoutResult laidOut = LayOutPages(m_text, m_input.linesPerPage);
    const qsizetype pages = qsizetype(laidOut.pageCount) + typedMarkers + 1;
    const long long estimate = laidOut.linesPerPageValid
                                   ? laidOut.estimatedLines
                                   : LayOutPages(m_text, QStringLiteral("1")).estimatedLines;
    if (pages == 1 && estimate > LongTextLines)
        Report(CheckKind::OnePage, -1, CheckEntry::OnePage,
               {m_input.linesPerPage, QString::number(estimate)});
    if (pages > MaxPages)
        Report(CheckKind::TooManyPages, -1, CheckEntry::TooManyPages,
               {m_input.linesPerPage, QString::number(pages), QString::number(MaxPages)});

    // A link may name a page of the publication: as the text stands (the window publishes it so)
    // or as layout cuts it (kovrapage-publish lays out after the check).
    const qsizetype pagesNow = qsizetype(m_markers.size()) + 1;
    m_pages = int(std::min<qsizetype>(std::max(pages, pagesNow), MaxPages));
}

// ---- files

bool Checker::Exists(bool publication, const QString& path)
{
    const QString& folder = publication ? m_input.publicationFolder : m_input.programFolder;
    if (folder.isEmpty())
        return false;
    QHash<QString, bool>& known = m_exists[publication ? 1 : 0];
    const auto found = known.constFind(path);
    if (found != known.constEnd())
        return *found;
    const bool exists =
        m_input.fileExists ? m_input.fileExists(folder, path) : m_disk.Exists(folder, path);
    known.insert(path, exists);
    return exists;
}

Checker::FileState Checker::MediaState(const QString& path)
{
    if (Exists(true, path))
        return FileState::Found;
    if (!Exists(false, path))
        return FileState::Missing;
    return !path.contains(u'/') && IsCopiedType(path) ? FileState::Found : FileState::NotCopied;
}

bool Checker::IsGeneratedPage(const QString& path) const
{
    if (m_stem.isEmpty() || !path.startsWith(m_stem) || !path.endsWith(QLatin1String(".html")))
        return false;
    const QStringView middle =
        QStringView(path).mid(m_stem.size(), path.size() - m_stem.size() - 5);
    if (middle.isEmpty() || middle == QLatin1String("Top") || middle == QLatin1String("Bottom"))
        return true;
    if (middle.size() < 2 || middle.front() != u'_' || middle.size() > 5)
        return false;
    int number = 0;
    for (const QChar c : middle.mid(1)) {
        if (!IsAsciiDigit(c.unicode()))
            return false;
        number = number * 10 + (c.unicode() - u'0');
    }
    // Page numbers are written without leading zeros.
    return number < m_pages && QString::number(number) == middle.mid(1);
}

// What an href (link) or src names, asked once for every address as written.
Checker::FileState Checker::AddressState(QStringView value, bool link)
{
    auto& known = m_addresses[link ? 1 : 0];
    const auto found = known.find(value);
    if (found != known.end())
        return found->second;
    const QString path = LocalPath(value);
    FileState state = FileState::Found;
    if (!path.isEmpty() && !(link && IsGeneratedPage(path)))
        state = MediaState(path);
    known.emplace(value.toString(), state);
    return state;
}

// ---- markup

void Checker::CheckMarkup()
{
    qsizetype start = 0;
    for (const qsizetype marker : m_markers) {
        CheckPage(start, marker);
        start = marker + Marker.size();
    }
    CheckPage(start, m_text.size());
}

void Checker::CheckPage(qsizetype start, qsizetype end)
{
    m_pageEnd = end;
    m_markupEnd = end;
    m_lineStart = start;
    qsizetype at = start;
    while (at < end) {
        const char16_t c = m_data[at].unicode();
        // Everything that matters sorts at or below "<".
        if (c > u'<') {
            ++at;
            continue;
        }
        switch (c) {
        case u'<':
            at = LessThan(at);
            break;
        case u'&':
            at = Ampersand(at);
            break;
        case u'\r':
        case u'\n':
            LineEnd(at);
            ++at;
            break;
        default:
            ++at;
            break;
        }
    }
    ClosePage();
}

// A line ends: an element opened on it with text behind it and still open would be closed here.
void Checker::LineEnd(qsizetype at)
{
    if (!m_stack.empty()) {
        Open& top = m_stack.back();
        if (top.lineScoped && top.lineEnd < 0 && top.tagStart >= m_lineStart) {
            for (qsizetype k = top.tagEnd; k < at; ++k) {
                if (!IsHtmlSpace(m_data[k].unicode())) {
                    top.lineEnd = at;
                    break;
                }
            }
        }
    }
    m_lineStart = at + 1;
}

qsizetype Checker::LessThan(qsizetype at)
{
    const qsizetype next = at + 1;
    const char16_t c = next < m_pageEnd ? m_data[next].unicode() : u'\0';
    const bool startTag = IsAsciiLetter(c);
    const bool endTag =
        c == u'/' && next + 1 < m_pageEnd && IsAsciiLetter(m_data[next + 1].unicode());
    if (startTag || endTag) {
        Tag tag;
        tag.start = at;
        tag.isEnd = endTag;
        tag.nameStart = endTag ? next + 1 : next;
        const qsizetype after = ParseTag(tag);
        if (tag.end == 0)
            return after;
        const QStringView name(m_data + tag.nameStart, tag.nameEnd - tag.nameStart);
        int element = FindElement(name);
        if (m_foreignDepth > 0 && element < 0)
            element = ForeignElement(name);
        if (element < 0) {
            // A misspelt page marker is meant as one, but turning it into one would move the
            // page ends the other fixes go by, and showing it as text is not what was meant:
            // it gets no fix.
            const bool marker =
                !tag.isEnd && name.compare(QLatin1String("newpage"), Qt::CaseInsensitive) == 0;
            if (Listed(at))
                Report(CheckKind::UnknownElement, at, CheckEntry::UnknownElement,
                       {Fragment(at, tag.nameEnd) + QStringLiteral(">")},
                       marker ? CheckFix{} : ShowAsText(at, tag.end));
            return tag.end;
        }
        if (tag.isEnd) {
            EndTag(tag, element);
            return tag.end;
        }
        return StartTag(tag, element);
    }
    if (c == u'!') {
        if (QStringView(m_data + at, m_pageEnd - at).startsWith(u"<!--")) {
            // "<!-->" and "<!--->" are whole (empty) comments.
            const QStringView rest(m_data + at + 4, m_pageEnd - at - 4);
            if (rest.startsWith(u'>'))
                return at + 5;
            if (rest.startsWith(u"->"))
                return at + 6;
            return SkipTo(at + 4, u"-->", at, true);
        }
        return SkipTo(next, u">", at, false); // <!DOCTYPE ...> and the like
    }
    if (c == u'?')
        return SkipTo(next, u">", at, false); // <?xml ...?>
    if (Listed(at))
        Report(CheckKind::StrayLessThan, at, CheckEntry::StrayLessThan, {},
               Replace(at, 1, QStringLiteral("&lt;")));
    return next;
}

// Behind the next "what" on the page; a comment or declaration that runs to the end of the page
// hides the rest of it.
qsizetype Checker::SkipTo(qsizetype from, QStringView what, qsizetype lt, bool comment)
{
    const qsizetype found = QStringView(m_data + from, m_pageEnd - from).indexOf(what);
    if (found >= 0)
        return from + found + what.size();
    if (!comment)
        ReportUnterminated(lt, std::min(lt + 10, m_pageEnd));
    else if (Listed(lt))
        Report(CheckKind::UnclosedComment, lt, CheckEntry::UnclosedComment, {});
    return RestIsText(lt);
}

// Reads a tag the way HTML's tokenizer does. A "<" outside a quoted value, a quoted value that
// runs over a line end, or the end of the page before the ">" make it unterminated: the browser
// would read the text that follows as part of the tag and hide it.
qsizetype Checker::ParseTag(Tag& tag)
{
    const qsizetype end = m_pageEnd;
    qsizetype j = tag.nameStart;
    while (j < end) {
        const char16_t c = m_data[j].unicode();
        if (IsHtmlSpace(c) || c == u'/' || c == u'>')
            break;
        if (c == u'<') {
            ReportUnterminated(tag.start, j);
            return j;
        }
        ++j;
    }
    tag.nameEnd = j;
    while (true) {
        while (j < end && IsHtmlSpace(m_data[j].unicode()))
            ++j;
        if (j >= end) {
            ReportUnterminated(tag.start, tag.nameEnd);
            return RestIsText(tag.start);
        }
        const char16_t c = m_data[j].unicode();
        if (c == u'>') {
            tag.end = j + 1;
            return tag.end;
        }
        if (c == u'/') {
            ++j;
            tag.selfClosing = j < end && m_data[j] == u'>';
            continue;
        }
        if (c == u'<') {
            ReportUnterminated(tag.start, tag.nameEnd);
            return j;
        }
        // An attribute name; its first character may be "=".
        const qsizetype nameStart = j;
        ++j;
        while (j < end) {
            const char16_t n = m_data[j].unicode();
            if (IsHtmlSpace(n) || n == u'/' || n == u'>' || n == u'=')
                break;
            if (n == u'<') {
                ReportUnterminated(tag.start, tag.nameEnd);
                return j;
            }
            ++j;
        }
        const QStringView attribute(m_data + nameStart, j - nameStart);
        tag.selfClosing = false;
        while (j < end && IsHtmlSpace(m_data[j].unicode()))
            ++j;
        if (j >= end || m_data[j] != u'=')
            continue;
        ++j;
        while (j < end && IsHtmlSpace(m_data[j].unicode()))
            ++j;
        if (j >= end) {
            ReportUnterminated(tag.start, tag.nameEnd);
            return RestIsText(tag.start);
        }
        qsizetype valueStart = j;
        qsizetype valueEnd = j;
        const char16_t q = m_data[j].unicode();
        if (q == u'"' || q == u'\'') {
            valueStart = ++j;
            while (j < end && m_data[j] != q && !IsLineBreak(m_data[j].unicode()))
                ++j;
            if (j >= end || m_data[j] != q) {
                ReportUnterminated(tag.start, tag.nameEnd);
                return j;
            }
            valueEnd = j++;
        } else if (q != u'>') {
            while (j < end) {
                const char16_t v = m_data[j].unicode();
                if (IsHtmlSpace(v) || v == u'>')
                    break;
                if (v == u'<') {
                    ReportUnterminated(tag.start, tag.nameEnd);
                    return j;
                }
                ++j;
            }
            valueEnd = j;
        }
        // The first of several attributes of one name counts, as in browsers.
        if (IsName(attribute, "href"sv)) {
            if (tag.hrefStart < 0) {
                tag.hrefStart = valueStart;
                tag.hrefEnd = valueEnd;
            }
        } else if (IsName(attribute, "src"sv)) {
            if (tag.srcStart < 0) {
                tag.srcStart = valueStart;
                tag.srcEnd = valueEnd;
            }
        }
    }
}

int Checker::ForeignElement(QStringView name)
{
    const QString lower = AsciiLowerString(name);
    const auto found = m_foreignNames.constFind(lower);
    if (found != m_foreignNames.constEnd())
        return *found;
    const int id = int(m_openCount.size());
    m_foreignNames.insert(lower, id);
    m_foreignNameList.append(lower);
    m_openCount.push_back(0);
    return id;
}

void Checker::AppendClosing(QString& out, int element) const
{
    out += QLatin1StringView("</");
    if (element < int(Elements.size()))
        out += QLatin1StringView(Elements[std::size_t(element)].name.data(),
                                 qsizetype(Elements[std::size_t(element)].name.size()));
    else
        out += m_foreignNameList.at(element - int(Elements.size()));
    out += u'>';
}

QString Checker::ElementName(int element) const
{
    if (element < int(Elements.size()))
        return QString::fromLatin1(Elements[std::size_t(element)].name.data(),
                                   qsizetype(Elements[std::size_t(element)].name.size()));
    return m_foreignNameList.at(element - int(Elements.size()));
}

qsizetype Checker::StartTag(const Tag& tag, int element)
{
    const bool foreign = m_foreignDepth > 0;
    const bool known = element < int(Elements.size());
    const unsigned flags = known ? Elements[std::size_t(element)].flags : 0;
    if (!foreign)
        CheckSource(tag, element);
    if (!foreign && (flags & Void)) {
        if (element == IdArea)
            CheckLink(tag, true);
        return tag.end;
    }
    if (!foreign && (flags & Plaintext))
        return RestIsText(tag.start);
    if (!foreign && (flags & RawText))
        return SkipRawText(tag, element);
    if (tag.selfClosing && (foreign || (flags & ForeignRoot)))
        return tag.end;

    Open open;
    open.element = element;
    open.needsEnd = foreign || !(flags & OptionalEnd);
    open.lineScoped = !foreign && (flags & LineScoped);
    open.foreignRoot = !foreign && (flags & ForeignRoot);
    open.tagStart = tag.start;
    open.tagEnd = tag.end;
    if (!foreign && element == IdA)
        open.pendingLink = CheckLink(tag, false);
    if (open.foreignRoot)
        ++m_foreignDepth;
    ++m_openCount[std::size_t(element)];
    m_stack.push_back(open);
    return tag.end;
}

// The content of script, style and the like is text up to the element's own end tag.
qsizetype Checker::SkipRawText(const Tag& tag, int element)
{
    const std::string_view name = Elements[std::size_t(element)].name;
    const QString needle =
        QStringLiteral("</") + QLatin1StringView(name.data(), qsizetype(name.size()));
    qsizetype from = tag.end;
    while (from < m_pageEnd) {
        const qsizetype found =
            QStringView(m_data + from, m_pageEnd - from).indexOf(needle, 0, Qt::CaseInsensitive);
        if (found < 0)
            break;
        const qsizetype after = from + found + needle.size();
        if (after >= m_pageEnd || IsHtmlSpace(m_data[after].unicode()) || m_data[after] == u'/' ||
            m_data[after] == u'>') {
            const qsizetype close = QStringView(m_data + after, m_pageEnd - after).indexOf(u'>');
            if (close < 0) {
                ReportUnterminated(from + found, after);
                return RestIsText(tag.start);
            }
            return after + close + 1;
        }
        from = after;
    }
    Report(CheckKind::UnclosedElement, tag.start, CheckEntry::UnclosedElement,
           {Fragment(tag.start, tag.nameEnd) + QStringLiteral(">")});
    return RestIsText(tag.start);
}

void Checker::EndTag(const Tag& tag, int element)
{
    const bool foreign = m_foreignDepth > 0;
    const bool known = element < int(Elements.size());
    // Browsers pass over the end tag of an element that has none (</br> even makes a break).
    if (!foreign && known && (Elements[std::size_t(element)].flags & Void))
        return;
    if (m_openCount[std::size_t(element)] == 0) {
        if (Listed(tag.start))
            Report(CheckKind::StrayEndTag, tag.start, CheckEntry::StrayEndTag,
                   {Closing(ElementName(element))},
                   Replace(tag.start, tag.end - tag.start, QString()));
        return;
    }
    // The elements opened inside it are closed with it; those that need an end tag are lost.
    // The message names the first few of them, the fix closes them all.
    constexpr int NamedInMessage = 5;
    const bool keeps = m_out.Keeps(tag.start);
    std::vector<int> lost;
    QString missing;
    while (m_stack.back().element != element) {
        const Open& inner = m_stack.back();
        if (inner.needsEnd) {
            lost.push_back(inner.element);
            if (keeps)
                AppendClosing(missing, inner.element);
        }
        PopTop();
    }
    if (!lost.empty() && Listed(tag.start)) {
        QStringList named;
        for (auto it = lost.rbegin(); it != lost.rend() && named.size() < NamedInMessage; ++it)
            named.append(Opening(ElementName(*it)));
        if (lost.size() > std::size_t(NamedInMessage))
            named.append(QStringLiteral("\u2026"));
        Report(CheckKind::MisnestedEnd, tag.start, CheckEntry::MisnestedEnd,
               {Closing(ElementName(element)), named.join(QStringLiteral(", "))},
               Replace(tag.start, 0, missing));
    }

    Open& own = m_stack.back();
    if (own.pendingLink) {
        // The dead link is removed with both of its tags, its text stays.
        CheckProblem& link = m_pendingLinks.back();
        link.fix.edits.append(TextEdit{own.tagStart, own.tagEnd - own.tagStart, QString(), 0});
        link.fix.edits.append(TextEdit{tag.start, tag.end - tag.start, QString(), 0});
        own.pendingLink = false;
        m_out.Add(std::move(link));
        m_pendingLinks.pop_back();
    }
    PopTop();
}

// Takes the innermost open element off the stack.
void Checker::PopTop()
{
    const Open& open = m_stack.back();
    if (open.pendingLink) {
        // Left open or closed by another end tag: the link is reported without a fix, as
        // removing only its opening tag would leave its end tag without one.
        m_out.Add(std::move(m_pendingLinks.back()));
        m_pendingLinks.pop_back();
    }
    if (open.foreignRoot)
        --m_foreignDepth;
    --m_openCount[std::size_t(open.element)];
    m_stack.pop_back();
}

// The page ends: what is still open and needs an end tag is closed where its line ends, when it
// was opened on that line with text behind it, or else where the markup of the page ends (before
// the line break in front of a page marker, so layout still finds the marker line).
void Checker::ClosePage()
{
    qsizetype pageEnd = m_markupEnd;
    if (pageEnd >= 2 && m_data[pageEnd - 2] == u'\r' && m_data[pageEnd - 1] == u'\n')
        pageEnd -= 2;
    else if (pageEnd >= 1 && IsLineBreak(m_data[pageEnd - 1].unicode()))
        pageEnd -= 1;
    // In the order of the text, so that past the listed problems the rest are only counted.
    for (std::size_t depth = 0; depth < m_stack.size(); ++depth) {
        const Open& open = m_stack[depth];
        if (open.needsEnd && Listed(open.tagStart)) {
            const QString name = ElementName(open.element);
            const qsizetype at = std::max(open.lineEnd >= 0 ? open.lineEnd : pageEnd, open.tagEnd);
            Report(CheckKind::UnclosedElement, open.tagStart, CheckEntry::UnclosedElement,
                   {Opening(name)}, Replace(at, 0, Closing(name), int(depth + 1)));
        }
    }
    while (!m_stack.empty())
        PopTop();
    m_foreignDepth = 0;
}

// Pictures and sounds the page shows: src of img, embed, source, audio and video.
void Checker::CheckSource(const Tag& tag, int element)
{
    if (tag.srcStart < 0 || !(element == IdImg || element == IdEmbed || element == IdSource ||
                              element == IdAudio || element == IdVideo))
        return;
    const QStringView value(m_data + tag.srcStart, tag.srcEnd - tag.srcStart);
    const FileState state = AddressState(value, false);
    if (state == FileState::Found)
        return;
    // A void element goes as a whole; audio and video would leave their end tag behind.
    const bool removable = element == IdImg || element == IdEmbed || element == IdSource;
    const CheckFix fix =
        removable ? Replace(tag.start, tag.end - tag.start, QString()) : CheckFix{};
    if (state == FileState::NotCopied)
        Report(CheckKind::NotCopied, tag.start, CheckEntry::NotCopied, {value.toString()}, fix);
    else
        Report(CheckKind::MissingMedia, tag.start, CheckEntry::MissingMedia, {value.toString()},
               fix);
}

// A link to a local file; true when a problem waits for the element's end tag (an <a>).
bool Checker::CheckLink(const Tag& tag, bool removable)
{
    if (tag.hrefStart < 0)
        return false;
    const QStringView value(m_data + tag.hrefStart, tag.hrefEnd - tag.hrefStart);
    const FileState state = AddressState(value, true);
    if (state == FileState::Found)
        return false;
    const CheckKind kind =
        state == FileState::NotCopied ? CheckKind::NotCopied : CheckKind::DeadLink;
    const int entry = state == FileState::NotCopied ? CheckEntry::NotCopied : CheckEntry::DeadLink;
    if (removable) {
        Report(kind, tag.start, entry, {value.toString()},
               Replace(tag.start, tag.end - tag.start, QString()));
        return false;
    }
    m_pendingLinks.push_back(Problem(kind, tag.start, entry, {value.toString()}));
    return true;
}

// What an "&" starts: a named reference the browsers know or a numeric one, ended by ";".
Checker::Reference Checker::ReadReference(qsizetype at, qsizetype end) const
{
    qsizetype k = at + 1;
    if (k < end && m_data[k] == u'#') {
        ++k;
        const bool hex = k < end && (m_data[k] == u'x' || m_data[k] == u'X');
        if (hex)
            ++k;
        const qsizetype digits = k;
        char32_t code = 0;
        while (k < end &&
               (hex ? IsHexDigit(m_data[k].unicode()) : IsAsciiDigit(m_data[k].unicode()))) {
            const char16_t c = m_data[k].unicode();
            const int digit = IsAsciiDigit(c) ? c - u'0' : (AsciiLower(c) - u'a' + 10);
            if (code <= 0x10FFFF)
                code = code * (hex ? 16 : 10) + char32_t(digit);
            ++k;
        }
        if (k == digits)
            return {Reference::Stray, k, k};
        const bool valid = code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        const bool semicolon = k < end && m_data[k] == u';';
        const qsizetype next = semicolon ? k + 1 : k;
        if (!valid)
            return {Reference::Stray, next, next};
        return {semicolon ? Reference::Known : Reference::NoSemicolon, k, next};
    }
    // The longest name is 31 characters; a longer run is no name.
    while (k < end && k - at <= 32 &&
           (IsAsciiLetter(m_data[k].unicode()) || IsAsciiDigit(m_data[k].unicode())))
        ++k;
    const QStringView name(m_data + at + 1, k - at - 1);
    if (name.isEmpty())
        return {Reference::Stray, k, k};
    const bool semicolon = k < end && m_data[k] == u';';
    const qsizetype next = semicolon ? k + 1 : k;
    if (!IsCharacterReferenceName(name))
        return {Reference::Stray, next, next};
    return {semicolon ? Reference::Known : Reference::NoSemicolon, k, next};
}

// An "&" in text.
qsizetype Checker::Ampersand(qsizetype at)
{
    const Reference reference = ReadReference(at, m_pageEnd);
    if (reference.kind == Reference::Stray && Listed(at))
        Report(CheckKind::StrayAmpersand, at, CheckEntry::StrayAmpersand,
               {Fragment(at, reference.end)}, Replace(at, 1, QStringLiteral("&amp;")));
    if (reference.kind == Reference::NoSemicolon && Listed(at))
        Report(CheckKind::ReferenceWithoutSemicolon, at, CheckEntry::ReferenceWithoutSemicolon,
               {Fragment(at, reference.end)},
               Replace(reference.end, 0, QStringLiteral(";"), EndsWhatStandsBefore));
    return reference.next;
}

// Turns a tag into text: its "<"s escaped, and every "&" in it that would not read as a
// reference, so the text shows as typed and the check finds nothing more in it.
CheckFix Checker::ShowAsText(qsizetype from, qsizetype to) const
{
    CheckFix fix;
    for (qsizetype at = from; at < to; ++at) {
        if (m_data[at] == u'<')
            fix.edits.append(TextEdit{at, 1, QStringLiteral("&lt;"), 0});
        else if (m_data[at] == u'&' && ReadReference(at, to).kind != Reference::Known)
            fix.edits.append(TextEdit{at, 1, QStringLiteral("&amp;"), 0});
    }
    return fix;
}

// Fills %1 .. %9 in one pass, so an argument that holds "%2" stays as it is.
QString FillIn(const QString& text, const QStringList& arguments)
{
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const int index = text[i + 1].unicode() - u'1';
            if (index < arguments.size()) {
                out += arguments.at(index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

CheckResult CheckBeforePublishing(const CheckInput& input)
{
    Collector collector;
    Checker checker(input, collector);
    checker.CheckOptions();
    checker.CheckMarkup();
    CheckResult result;
    collector.Finish(input.text, result);
    return result;
}

namespace {

// Two edits cannot both be made when one removes text the other removes too or inserts into.
// Insertions at the ends of a removed range, and several insertions at one place, are fine.
bool Conflict(const TextEdit& a, const TextEdit& b)
{
    const qsizetype aEnd = a.position + a.length;
    const qsizetype bEnd = b.position + b.length;
    if (a.length > 0 && b.length > 0)
        return a.position < bEnd && b.position < aEnd;
    if (a.length > 0)
        return a.position < b.position && b.position < aEnd;
    if (b.length > 0)
        return b.position < a.position && a.position < bEnd;
    return false;
}

// The edits of the fixes made so far, to tell whether another fix fits among them.
class TakenEdits
{
public:
    bool Conflicts(const TextEdit& edit) const
    {
        const qsizetype start = edit.position;
        const qsizetype end = edit.position + edit.length;
        // Removed ranges never overlap each other, so only the one starting before and the ones
        // starting inside can meet this edit.
        auto next = m_removed.lower_bound(start);
        if (next != m_removed.begin() && std::prev(next)->second > start)
            return true;
        if (edit.length > 0) {
            if (next != m_removed.end() && next->first < end)
                return true;
            auto inserted = m_inserted.upper_bound(start);
            if (inserted != m_inserted.end() && *inserted < end)
                return true;
        }
        return false;
    }
    void Take(const TextEdit& edit)
    {
        if (edit.length > 0)
            m_removed.emplace(edit.position, edit.position + edit.length);
        else
            m_inserted.insert(edit.position);
    }

private:
    std::map<qsizetype, qsizetype> m_removed; // start -> end
    std::set<qsizetype> m_inserted;
};

} // namespace

FixedText ApplyFixes(const QString& text, const QList<CheckProblem>& problems)
{
    struct Item
    {
        const TextEdit* edit;
        qsizetype problem;
    };
    FixedText fixed;
    std::vector<Item> items;
    TakenEdits taken;
    for (qsizetype p = 0; p < problems.size(); ++p) {
        const CheckFix& fix = problems.at(p).fix;
        if (fix.IsEmpty())
            continue;
        bool usable = true;
        for (qsizetype e = 0; usable && e < fix.edits.size(); ++e) {
            const TextEdit& edit = fix.edits.at(e);
            usable = edit.position >= 0 && edit.length >= 0 && edit.position <= text.size() &&
                     edit.length <= text.size() - edit.position && !taken.Conflicts(edit);
            for (qsizetype other = 0; usable && other < e; ++other)
                usable = !Conflict(edit, fix.edits.at(other));
        }
        if (!usable)
            continue;
        for (const TextEdit& edit : fix.edits) {
            taken.Take(edit);
            items.push_back(Item{&edit, p});
        }
        ++fixed.applied;
        fixed.clearBackgroundPicture = fixed.clearBackgroundPicture || fix.clearBackgroundPicture;
        fixed.clearSound = fixed.clearSound || fix.clearSound;
    }

    // At one position the insertions come first, the higher order first, then in the order of
    // the problems; a removal or replacement starting there comes last.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.edit->position != b.edit->position)
            return a.edit->position < b.edit->position;
        if ((a.edit->length == 0) != (b.edit->length == 0))
            return a.edit->length == 0;
        if (a.edit->order != b.edit->order)
            return a.edit->order > b.edit->order;
        return a.problem < b.problem;
    });
    qsizetype grow = 0;
    for (const Item& item : items)
        grow += item.edit->text.size() - item.edit->length;
    fixed.text.reserve(text.size() + std::max<qsizetype>(grow, 0));
    qsizetype copied = 0;
    for (const Item& item : items) {
        fixed.text.append(QStringView(text).mid(copied, item.edit->position - copied));
        fixed.text.append(item.edit->text);
        copied = item.edit->position + item.edit->length;
    }
    fixed.text.append(QStringView(text).mid(copied));
    return fixed;
}

QString ProblemMessage(const CheckProblem& problem, const MessageTable& messages)
{
    return FillIn(messages.at(problem.entry), problem.arguments);
}

QString FormatProblem(const CheckProblem& problem, const MessageTable& messages)
{
    return QString::number(problem.line) + u':' + QString::number(problem.column) +
           QStringLiteral(": ") + ProblemMessage(problem, messages);
}

QString UnlistedMessage(const CheckResult& result, const MessageTable& messages)
{
    if (result.unlisted <= 0)
        return {};
    return FillIn(messages.at(CheckEntry::Unlisted), {QString::number(result.unlisted)});
}

} // namespace kovra
