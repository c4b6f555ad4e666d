// The text of an OpenDocument Text package (content.xml, with the styles of styles.xml), as
// LibreOffice's plain-text export writes it; see ReadOfficeDocument.

#include "import/office_internal.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kovra::office {

namespace {

// Ten list levels, held in arrays indexed from 0. An ODF text:level of 1 to 10 maps to index level
// - 1, and lists nested deeper than that stay at the last index.
constexpr int ListLevels = 10;

// More spaces than this from one <text:s text:c="..."/> are not believed.
constexpr int MaxRepeatedSpaces = 4096;

// Neither are wider or taller cell spans or repeats than this, nor tables wider than that.
constexpr int MaxSpan = 4096;
// Compared with the column where the next cell starts. A row whose cells push that position past
// 65536 is declined as too big, and this also bounds the covers vector, which is sized by column.
constexpr int MaxColumns = 1 << 16;

// A text beyond this many characters ends the reading: the XML limits bound the input, this
// bounds what little markup could multiply.
constexpr qsizetype MaxTextChars = qsizetype(64) << 20;

// The numbering of one level of a list style or of the outline, read from a list-level-style-* or
// outline-level-style element. A level that the style does not define stays Absent, so it shows
// neither a number nor a bullet.
struct LevelStyle
{
    // Image is kept apart from Bullet so that it counts as neither. ListParagraphLabel treats only
    // Bullet as a bullet, and NumberText only joins Number levels.
    enum class Kind { Absent, Number, Bullet, Image };
    Kind kind = Kind::Absent;
    NumberStyle style = NumberStyle::None;
    // False when num-format is none of the formats OdfNumberStyle knows. The level is still
    // stored, and NumberText declines only when a label actually has to show this level.
    bool supported = true; // a number format this reader knows
    QString format;        // as written, for the message when it is not supported
    QString prefix;
    QString suffix;
    // How many levels, this one included, the label shows, joined by dots. For example, 3 at level
    // index 2 shows levels 0 to 2, such as "1.2.3"; values below 1 count as 1.
    int displayLevels = 1;
    // The value the level's counter takes when it is first used, or when it is used again after a
    // shallower paragraph reset it.
    int start = 1;
    // False only when the style names no bullet character and its label alignment says
    // label-followed-by nothing, so the bullet would leave no mark at all.
    bool visibleBullet = true; // a bullet character, or a tab or space after it
};

// A text:list-style or the outline style: one LevelStyle per level, indexed by ODF level minus
// one. Levels the XML does not mention keep whatever an earlier style of the same name put there.
struct ListStyle
{
    std::array<LevelStyle, ListLevels> levels;
};

// A paragraph or text style, as far as this reader needs it: its parent for inheritance, the list
// style it gives its paragraphs, and whether its text properties hide text.
struct Style
{
    QString parent;
    QString listStyle;
    // Empty when the style says nothing about text:display, so HiddenState goes on to the parent.
    // It is true for display="none" and false for any other value, and either of these stops the
    // search.
    std::optional<bool> hidden;
};

// The numbering of footnotes or of endnotes, taken from a text:notes-configuration element.
struct NotesConfig
{
    // Decimal is the default for footnotes; m_endnotes starts from lower roman instead.
    NumberStyle style = NumberStyle::Decimal;
    bool supported = true;
    // Added to the running count. With the default of 0, the first numbered note shows 1; with 4,
    // it shows 5.
    int startOffset = 0;
    // Chapter makes Paragraph reset the footnote count at each first-level heading. Only the
    // footnotes' setting is consulted for this.
    enum class Restart { Document, Chapter } restart = Restart::Document;
};

// The counters of one list (what LibreOffice calls a list: its items count on together).
struct Counters
{
    // value[k] is the last number given at level k. When used[k] is false, the next count at level
    // k takes the level's start value instead of adding one.
    std::array<int, ListLevels> value{};
    std::array<bool, ListLevels> used{};
};

// Where a paragraph stands in a list.
struct ListPlace
{
    // Index into m_counters. List or NumberedParagraph always sets it before any paragraph is
    // labelled, so -1 never reaches ListParagraphLabel.
    int list = -1; // index into the counters
    int level = 0;
    // The list style name the item's labels use. When it is empty, ListParagraphLabel falls back
    // to the list-style-name found through the paragraph style's chain.
    QString style;
};

// One list item or list header while its paragraphs and nested lists are read. Blocks hands it
// down so that each paragraph inside can take its label, and so that a nested List can continue
// the item's counters one level deeper.
struct ItemState
{
    ListPlace place;
    // A list-header's paragraphs are never counted and get no number.
    bool header = false;
    // Only the item's first paragraph is counted; later paragraphs of the same item get a label
    // with counted false.
    bool firstParagraph = true;
    // The item's text:start-value. When the item is counted, this replaces the counter at its
    // level, even if that level was already in use.
    std::optional<int> startValue;
};

// A paragraph's line while it is read.
struct Line
{
    QString text;
    // Characters reads this to collapse each run of white space into one space. Append clears it,
    // so a space after an explicit <text:s/>, tab or note mark is kept.
    bool lastWasSpace = true; // white space at the start of a paragraph is dropped
    bool hidden = false;      // the whole paragraph
    // InlineElement sets this around each span and restores it afterwards. While it holds, both
    // Characters and Append drop what they are given.
    bool hideText = false;    // the text being read, by its character style

    // For text that comes from elements (spaces, tabs, line breaks, note marks). It is added as
    // is, with no collapsing, unless the current character style hides it.
    void Append(QStringView more)
    {
        if (hideText)
            return;
        text += more;
        lastWasSpace = false;
    }
};

// White space that collapses; a carriage return (only &#13; can give one) is kept.
bool IsWhiteSpace(QChar c)
{
    // Characters turns each run of these into one space, and into nothing at all at the start of a
    // paragraph.
    return c == u' ' || c == u'\t' || c == u'\n';
}

// A number attribute; beyond a billion either way it is clamped, so that counting on from it
// cannot overflow.
int ToInt(QStringView text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // For example, " 12 " gives 12 and 2000000000 gives 1000000000. "3000000000" fails toInt, so
    // it gives the fallback rather than a clamped value, and so does an empty or missing
    // attribute.
    return ok ? std::clamp(value, -1'000'000'000, 1'000'000'000) : fallback;
}

// Maps a num-format value to a NumberStyle. An empty format means no number; an unknown one gives
// no value, which lets the callers mark it unsupported. num-letter-sync="true" picks the Sync
// variants of the letter styles.
std::optional<NumberStyle> OdfNumberStyle(QStringView format, bool letterSync)
{
    if (format.isEmpty())
        return NumberStyle::None;
    if (format == u"1")
        return NumberStyle::Decimal;
    if (format == u"a")
        return letterSync ? NumberStyle::LowerLetterSync : NumberStyle::LowerLetter;
    if (format == u"A")
        return letterSync ? NumberStyle::UpperLetterSync : NumberStyle::UpperLetter;
    if (format == u"i")
        return NumberStyle::LowerRoman;
    if (format == u"I")
        return NumberStyle::UpperRoman;
    // LibreOffice's names of its further formats.
    if (format == u"01, 02, 03, ...")
        return NumberStyle::DecimalZero;
    // These are matched by the exact text LibreOffice writes as the format's name.
    if (format == u"*, \u2020, \u2021, \u00A7, **, \u2020\u2020, ...")
        return NumberStyle::Chicago;
    if (format == u"\u2460, \u2461, \u2462, ...")
        return NumberStyle::Circled;
    return std::nullopt;
}

// Reads an ODF text package part by part, appending each paragraph as one line of m_out with its
// list or outline label in front. Styles, list styles, counters and note counts are filled in as
// the parts are read and are never reset.
class OdfReader
{
public:
    explicit OdfReader(ZipArchive& zip) : m_zip(zip) {}

    // The order matters. The manifest is checked first, then styles.xml gives the common styles,
    // list styles, outline and notes configuration. Only then is content.xml read, whose automatic
    // styles come before its body, so every paragraph is labelled with all the styles it can refer
    // to already known.
    QString Run()
    {
        CheckManifest();
        if (m_zip.Contains(QStringLiteral("styles.xml")))
            ReadStylesPart();
        ReadContentPart();
        return m_out;
    }

private:
    // --- package and styles ---

    void CheckManifest()
    {
        // A package without a manifest is read anyway; only a manifest that names encryption-data
        // is declined.
        const QString name = QStringLiteral("META-INF/manifest.xml");
        if (!m_zip.Contains(name))
            return;
        XmlPart part(m_zip, name);
        for (;;) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            // Matched at any depth of the manifest, so a single encrypted entry is enough to
            // decline.
            if (token == QXmlStreamReader::StartElement && part.Namespace() == NsManifest &&
                part.Name() == u"encryption-data")
                Decline(OfficeDecline::Encrypted, QStringLiteral("password-protected document"));
        }
    }

    void ReadStylesPart()
    {
        XmlPart part(m_zip, QStringLiteral("styles.xml"));
        for (;;) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            // office:styles is a second-level child of the styles part's root. The part's other
            // second-level elements, such as automatic and master styles, are skipped whole, so
            // only the common styles come from styles.xml.
            if (part.Depth() == 2 && part.Namespace() == NsOfficeOdf && part.Name() == u"styles") {
                ReadStyleContainer(part, m_commonStyles);
            } else if (part.Depth() >= 2) {
                part.SkipElement();
            }
        }
    }

    using StyleMap = QHash<QString, Style>;

    // The children of office:styles or office:automatic-styles.
    void ReadStyleContainer(XmlPart& part, std::array<StyleMap, 2>& styles)
    {
        // Reads until the part leaves the container's depth. Each child is either read to its end
        // by a handler or skipped whole, so each turn of the loop starts at the next sibling.
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView ns = part.Namespace();
            const QStringView name = part.Name();
            if (ns == NsStyle && name == u"style") {
                ReadStyle(part, styles);
            } else if (ns == NsText && name == u"list-style") {
                const QString styleName =
                    part.Attribute(NsStyle, QLatin1StringView("name")).toString();
                // m_listStyles[styleName] creates the entry on first use. A later list style of
                // the same name, such as an automatic one after a common one, overwrites only the
                // levels it defines.
                ReadListStyle(part, m_listStyles[styleName]);
            } else if (ns == NsText && name == u"outline-style") {
                // The outline style fills m_outline, which HeadingLabel uses to number headings
                // that stand outside lists.
                ReadListStyle(part, m_outline);
            } else if (ns == NsText && name == u"notes-configuration") {
                ReadNotesConfig(part);
            } else {
                part.SkipElement();
            }
        }
    }

    void ReadStyle(XmlPart& part, std::array<StyleMap, 2>& styles)
    {
        const QStringView family = part.Attribute(NsStyle, QLatin1StringView("family"));
        // 0 for paragraph styles and 1 for text (character) styles. Styles of other families are
        // still read to their end, but they are not stored.
        const int index = family == u"paragraph" ? 0 : family == u"text" ? 1 : -1;
        Style style;
        const QString name = part.Attribute(NsStyle, QLatin1StringView("name")).toString();
        style.parent = part.Attribute(NsStyle, QLatin1StringView("parent-style-name")).toString();
        style.listStyle = part.Attribute(NsStyle, QLatin1StringView("list-style-name")).toString();
        const int depth = part.Depth();
        // Reads the style to its end. A text:display on any style:text-properties inside it sets
        // hidden, and a later one wins.
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                break;
            if (token == QXmlStreamReader::StartElement && part.Namespace() == NsStyle &&
                part.Name() == u"text-properties") {
                const QStringView display = part.Attribute(NsText, QLatin1StringView("display"));
                if (!display.isNull())
                    style.hidden = display == u"none";
            }
        }
        // A style of the same name in the same map replaces the earlier one.
        if (index >= 0)
            styles[index].insert(name, style);
    }

    void ReadListStyle(XmlPart& part, ListStyle& list)
    {
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            // Only direct children are level styles. Their own subtrees are read by the inner loop
            // below before the outer loop goes on.
            if (token != QXmlStreamReader::StartElement || part.Depth() != depth + 1)
                continue;
            const QStringView name = part.Name();
            LevelStyle level;
            if (name == u"list-level-style-bullet")
                level.kind = LevelStyle::Kind::Bullet;
            else if (name == u"list-level-style-image")
                level.kind = LevelStyle::Kind::Image;
            else if (name == u"list-level-style-number" || name == u"outline-level-style")
                level.kind = LevelStyle::Kind::Number;
            else
                continue;
            // text:level is 1-based. A missing or unreadable level gives index 0; a level outside
            // 1 to 10 is read but dropped at the end.
            const int index = ToInt(part.Attribute(NsText, QLatin1StringView("level")), 1) - 1;
            level.format = part.Attribute(NsStyle, QLatin1StringView("num-format")).toString();
            const bool sync =
                part.Attribute(NsStyle, QLatin1StringView("num-letter-sync")) == u"true";
            if (const auto style = OdfNumberStyle(level.format, sync))
                level.style = *style;
            else
                level.supported = false;
            level.prefix = part.Attribute(NsStyle, QLatin1StringView("num-prefix")).toString();
            level.suffix = part.Attribute(NsStyle, QLatin1StringView("num-suffix")).toString();
            level.displayLevels =
                ToInt(part.Attribute(NsText, QLatin1StringView("display-levels")), 1);
            level.start = ToInt(part.Attribute(NsText, QLatin1StringView("start-value")), 1);
            // An empty or missing bullet-char counts as no character, whatever kind the level is.
            const bool noCharacter =
                part.Attribute(NsText, QLatin1StringView("bullet-char")).isEmpty();
            bool followedByNothing = false;
            const int levelDepth = part.Depth();
            // Walks the level's own subtree to its end looking for the label alignment, which
            // leaves the outer loop at the next level style.
            while (part.Depth() >= levelDepth) {
                if (part.Next() == QXmlStreamReader::EndDocument)
                    break;
                if (part.xml().isStartElement() && part.Name() == u"list-level-label-alignment")
                    followedByNothing =
                        part.Attribute(NsText, QLatin1StringView("label-followed-by")) ==
                        u"nothing";
            }
            // For example, a bullet level with no bullet-char but followed by a tab stays visible;
            // with no bullet-char and followed by nothing, it does not.
            level.visibleBullet = !noCharacter || !followedByNothing;
            if (index >= 0 && index < ListLevels)
                list.levels[index] = level;
        }
    }

    void ReadNotesConfig(XmlPart& part)
    {
        // A note-class other than "endnote", or none at all, configures the footnotes.
        const bool endnote = part.Attribute(NsText, QLatin1StringView("note-class")) == u"endnote";
        NotesConfig& config = endnote ? m_endnotes : m_footnotes;
        const QStringView format = part.Attribute(NsStyle, QLatin1StringView("num-format"));
        if (!format.isNull()) {
            const bool sync =
                part.Attribute(NsStyle, QLatin1StringView("num-letter-sync")) == u"true";
            const auto style = OdfNumberStyle(format, sync);
            // NumberStyle::None counts as unsupported, just as an unknown format does. NoteNumber
            // declines only when a note without a label of its own needs a number.
            config.supported = style.has_value() && *style != NumberStyle::None;
            if (style)
                config.style = *style;
        }
        // start-value is kept as an offset added to the running count; a missing value means 0.
        config.startOffset = ToInt(part.Attribute(NsText, QLatin1StringView("start-value")), 0);
        const QStringView restart = part.Attribute(NsText, QLatin1StringView("start-numbering-at"));
        if (restart == u"chapter")
            config.restart = NotesConfig::Restart::Chapter;
        // The configuration's child elements are skipped; only its attributes are read.
        part.SkipElement();
    }

    // A style by name, automatic styles first, then the parents up the chain.
    const Style* FindStyle(int family, const QString& name) const
    {
        if (name.isEmpty())
            return nullptr;
        // Automatic styles shadow common styles of the same name. A name found in neither map
        // gives null, and that ends the parent chains in HiddenState and ListStyleOfParagraph.
        auto found = m_automaticStyles[family].constFind(name);
        if (found != m_automaticStyles[family].cend())
            return &*found;
        found = m_commonStyles[family].constFind(name);
        return found != m_commonStyles[family].cend() ? &*found : nullptr;
    }

    // Whether a style (or the first of its parents that says so) hides its text.
    std::optional<bool> HiddenState(int family, const QString& name) const
    {
        QString current = name;
        // A cycle of parents ends after a bounded number of steps.
        for (int steps = 0; steps < 64; ++steps) {
            const Style* style = FindStyle(family, current);
            if (!style)
                return std::nullopt;
            // For example, a span style T1 that says nothing, whose parent says display="none",
            // gives true. If no style in the chain says anything, the result has no value.
            if (style->hidden)
                return style->hidden;
            current = style->parent;
        }
        return std::nullopt;
    }

    bool IsHidden(int family, const QString& name) const
    {
        // No value counts as shown.
        return HiddenState(family, name).value_or(false);
    }

    // The list-style-name of a paragraph style, or of its nearest ancestor that has one. It is
    // empty when no style in the chain has one, or after 64 steps around a cycle.
    QString ListStyleOfParagraph(const QString& name) const
    {
        QString current = name;
        for (int steps = 0; steps < 64; ++steps) {
            const Style* style = FindStyle(0, current);
            if (!style)
                return QString();
            if (!style->listStyle.isEmpty())
                return style->listStyle;
            current = style->parent;
        }
        return QString();
    }

    // --- content ---

    void ReadContentPart()
    {
        XmlPart part(m_zip, QStringLiteral("content.xml"));
        bool sawText = false;
        for (;;) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const int depth = part.Depth();
            const QStringView name = part.Name();
            const bool office = part.Namespace() == NsOfficeOdf;
            // The root must be office:document-content; otherwise the content is declined.
            if (depth == 1) {
                if (!office || name != u"document-content")
                    Decline(OfficeDecline::NotADocument,
                            QStringLiteral("content.xml is not OpenDocument content"));
            } else if (depth == 2 && office && name == u"automatic-styles") {
                // Automatic styles go into their own maps, which FindStyle consults before the
                // common ones.
                ReadStyleContainer(part, m_automaticStyles);
            } else if (depth == 2 && office && name == u"body") {
                // Its children come next, at depth 3, and say what kind of document this is.
                continue; // its child says what kind of document this is
            } else if (depth == 3 && office && name == u"text") {
                sawText = true;
                // The body text is read with no list item around it.
                Blocks(part, nullptr);
            } else if (depth == 3) {
                // Any other kind of body, such as a spreadsheet or presentation, is declined.
                Decline(OfficeDecline::NotADocument, QStringLiteral("an OpenDocument ") +
                                                         name.toString() +
                                                         QStringLiteral(", not a text document"));
            } else {
                // Every other element at depth 2 or deeper, such as font declarations and scripts,
                // is skipped whole.
                part.SkipElement();
            }
        }
        // A package whose content.xml has no office:text is declined, even when nothing else went
        // wrong.
        if (!sawText)
            Decline(OfficeDecline::NotADocument, QStringLiteral("content.xml holds no text"));
    }

    // The block children of the element just started: paragraphs, lists, tables, sections.
    void Blocks(XmlPart& part, ItemState* item)
    {
        // Block reads or skips each element to its end, so only direct children arrive here.
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token == QXmlStreamReader::StartElement)
                Block(part, item);
        }
    }

    void Block(XmlPart& part, ItemState* item)
    {
        const QStringView ns = part.Namespace();
        const QStringView name = part.Name();
        if (ns == NsText) {
            if (name == u"p" || name == u"h") {
                // A heading gets outline numbering when it is not inside a list item.
                Paragraph(part, name == u"h", item);
                return;
            }
            if (name == u"list") {
                List(part, item);
                return;
            }
            if (name == u"numbered-paragraph") {
                NumberedParagraph(part);
                return;
            }
            if (name == u"section") {
                // A hidden section is skipped whole. A shown section's paragraphs are read outside
                // any list item.
                if (part.Attribute(NsText, QLatin1StringView("display")) == u"none")
                    part.SkipElement(); // a hidden section
                else
                    Blocks(part, nullptr);
                return;
            }
            if (name == u"index-body" || name == u"index-title") {
                // Index bodies and titles are transparent; their paragraphs are read as ordinary
                // blocks.
                Blocks(part, nullptr);
                return;
            }
            if (name == u"table-of-content" || name == u"illustration-index" ||
                name == u"table-index" || name == u"object-index" || name == u"user-index" ||
                name == u"alphabetical-index" || name == u"bibliography") {
                // Only the index body is text; its source is the index's definition.
                Blocks(part, nullptr);
                return;
            }
        } else if (ns == NsTable) {
            if (name == u"table") {
                Table(part);
                return;
            }
        }
        // Anything else, in the text namespace or another one, is skipped whole, together with any
        // text inside it.
        part.SkipElement();
    }

    // Rows and cells in order. A cell spanning rows leaves covered cells below it; Writer
    // keeps one empty cell for them in each row (an empty line), where a cell spanning columns
    // leaves nothing.
    void Table(XmlPart& part)
    {
        // A cell spanning more than one row, recorded for each column it spans.
        struct Cover
        {
            int lastRow = -1; // the last row the span covers
            int originColumn = 0;
        };
        // Indexed by column. It grows only when a row span appears, so tables without row spans
        // leave it empty.
        std::vector<Cover> covers;
        // Starts at -1 so that the first table-row makes it 0.
        int row = -1;
        int column = 0;
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = part.Name();
            if (part.Namespace() != NsTable) {
                part.SkipElement();
            } else if (name == u"table-header-rows" || name == u"table-rows" ||
                       name == u"table-row-group") {
                // These containers are transparent; the rows inside them arrive next.
                continue; // their children are rows
            } else if (name == u"table-row") {
                ++row;
                column = 0;
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                // Clamped to 1 to 4096. For example, spanned="2" and repeated="3" advance the
                // column by 6.
                const int columns = std::clamp(
                    ToInt(part.Attribute(NsTable, QLatin1StringView("number-columns-spanned")), 1),
                    1, MaxSpan);
                // A repeated cell stands for as many equal cells (repeated rows do not repeat).
                const int repeated = std::clamp(
                    ToInt(part.Attribute(NsTable, QLatin1StringView("number-columns-repeated")), 1),
                    1, MaxSpan);
                // Checked before each cell is written, with the column where that cell starts.
                if (column > MaxColumns)
                    Decline(OfficeDecline::TooBig, QStringLiteral("a table beyond the limit"));
                if (name == u"table-cell") {
                    const int rows = std::clamp(
                        ToInt(part.Attribute(NsTable, QLatin1StringView("number-rows-spanned")), 1),
                        1, MaxSpan);
                    // A cell spanning rows marks each of its columns as covered down to its last
                    // row, recording the cell's first column as the origin.
                    if (rows > 1) {
                        if (covers.size() < size_t(column + columns))
                            covers.resize(size_t(column + columns));
                        for (int k = column; k < column + columns; ++k)
                            covers[size_t(k)] = Cover{row + rows - 1, column};
                    }
                    // The cell's text is found by where m_out stood before it was read; this text
                    // is what the repeats copy.
                    const qsizetype start = m_out.size();
                    Blocks(part, nullptr);
                    // Every Writer cell holds a paragraph, if only an empty one.
                    if (m_out.size() == start)
                        m_out += u'\n';
                    const QString cell = m_out.mid(start);
                    // For example, a cell repeated 3 times writes its text three times, and each
                    // copy is checked against the size limit.
                    for (int copy = 1; copy < repeated; ++copy) {
                        m_out += cell;
                        CheckSize();
                    }
                    column += columns * repeated;
                } else {
                    // Each covered cell, repeats included, writes one empty line only when it sits
                    // at the origin column of a row span that still covers this row. For example,
                    // a cell in row 0 spanning 3 rows gives one empty line in rows 1 and 2, while
                    // cells covered by a column span write nothing.
                    for (int copy = 0; copy < repeated; ++copy, column += columns) {
                        const bool below = size_t(column) < covers.size() &&
                                           covers[size_t(column)].lastRow >= row &&
                                           covers[size_t(column)].originColumn == column;
                        if (below)
                            m_out += u'\n';
                    }
                    // Whatever a covered cell holds is not written.
                    part.SkipElement();
                }
            } else {
                part.SkipElement();
            }
        }
    }

    // A list inside an item continues that item's counters one level deeper. A top-level list
    // joins the list named by continue-list, or the last top-level list when continue-numbering is
    // true, or else starts a counter set of its own.
    void List(XmlPart& part, ItemState* parentItem)
    {
        ListPlace place;
        QString style = part.Attribute(NsText, QLatin1StringView("style-name")).toString();
        if (parentItem) {
            // A nested list shares its parent's counters, so its numbers can show the parent's
            // number through displayLevels.
            place.list = parentItem->place.list;
            // Nesting deeper than ten levels stays at the last level.
            place.level = std::min(parentItem->place.level + 1, ListLevels - 1);
            if (style.isEmpty())
                style = parentItem->place.style;
            // A nested list counts its level from the start again unless told to go on.
            if (part.Attribute(NsText, QLatin1StringView("continue-numbering")) != u"true")
                m_counters[place.list].used[place.level] = false;
        } else {
            const QString continueList =
                part.Attribute(NsText, QLatin1StringView("continue-list")).toString();
            // continue-list refers to the xml:id of an earlier list; an id that was never seen
            // starts a new list.
            if (!continueList.isEmpty() && m_listIds.contains(continueList)) {
                place.list = m_listIds.value(continueList);
            } else if (part.Attribute(NsText, QLatin1StringView("continue-numbering")) == u"true" &&
                       m_lastList >= 0) {
                place.list = m_lastList;
            } else {
                // New counters start with every level unused, so the first item takes its level's
                // start value.
                place.list = int(m_counters.size());
                m_counters.emplace_back();
            }
            // Only top-level lists become the list that a later continue-numbering goes on from.
            m_lastList = place.list;
        }
        const QString id = part.Attribute(NsXml, QLatin1StringView("id")).toString();
        // Nested lists register their ids too, pointing at the counters they share.
        if (!id.isEmpty())
            m_listIds.insert(id, place.list);
        place.style = style;

        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = part.Name();
            // Only items and headers are read; any other child of the list is skipped whole.
            if (part.Namespace() == NsText && (name == u"list-item" || name == u"list-header")) {
                ItemState item;
                item.place = place;
                // An item may take another list style for itself (and the lists inside it).
                const QString override =
                    part.Attribute(NsText, QLatin1StringView("style-override")).toString();
                if (!override.isEmpty())
                    item.place.style = override;
                item.header = name == u"list-header";
                const QStringView start = part.Attribute(NsText, QLatin1StringView("start-value"));
                if (!start.isNull())
                    item.startValue = ToInt(start, 1);
                // Every paragraph and nested list inside the item sees the same ItemState, so only
                // its first paragraph is counted.
                Blocks(part, &item);
            } else {
                part.SkipElement();
            }
        }
    }

    // An ODF 1.2 list paragraph outside text:list: its level and list are attributes.
    void NumberedParagraph(XmlPart& part)
    {
        // Without a list-id, or with one not seen before, each numbered paragraph starts new
        // counters. So two such paragraphs with no id both take their level's start value.
        ItemState item;
        const QString listId = part.Attribute(NsText, QLatin1StringView("list-id")).toString();
        if (!listId.isEmpty() && m_listIds.contains(listId)) {
            item.place.list = m_listIds.value(listId);
        } else {
            item.place.list = int(m_counters.size());
            m_counters.emplace_back();
            if (!listId.isEmpty())
                m_listIds.insert(listId, item.place.list);
        }
        // text:level is 1-based and clamped to the ten levels; a missing level means the first.
        item.place.level = std::clamp(
            ToInt(part.Attribute(NsText, QLatin1StringView("level")), 1) - 1, 0, ListLevels - 1);
        item.place.style = part.Attribute(NsText, QLatin1StringView("style-name")).toString();
        const QStringView start = part.Attribute(NsText, QLatin1StringView("start-value"));
        if (!start.isNull())
            item.startValue = ToInt(start, 1);
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            // Only the paragraph or heading inside it is read; the number it may carry is skipped,
            // since the label is computed again.
            if (part.Namespace() == NsText && (part.Name() == u"p" || part.Name() == u"h"))
                Paragraph(part, part.Name() == u"h", &item);
            else
                part.SkipElement();
        }
    }

    // Counts a paragraph at a level of a list: deeper levels start again after it, and levels
    // above it that had no paragraph yet take their start value, as LibreOffice counts.
    void Count(Counters& counters, const ListStyle& style, int level, std::optional<int> startValue)
    {
        // For example, the first count at level 2 of fresh counters, with all start values 1, sets
        // levels 0 to 2 to 1. The next count at level 2 gives 2. A count at level 0 after that
        // gives 2 and clears levels 1 to 9, so the next level 2 item starts at 1 again.
        for (int above = 0; above < level; ++above) {
            if (!counters.used[above]) {
                counters.value[above] = style.levels[above].start;
                counters.used[above] = true;
            }
        }
        // An item's start value replaces the counter even when the level is already in use.
        if (startValue)
            counters.value[level] = *startValue;
        else if (!counters.used[level])
            counters.value[level] = style.levels[level].start;
        else
            ++counters.value[level];
        counters.used[level] = true;
        for (int deeper = level + 1; deeper < ListLevels; ++deeper)
            counters.used[deeper] = false;
    }

    // Joins the counters from the first shown level down to this one with dots, skipping levels
    // that are not numbered or whose format is None. It then wraps the result in this level's
    // prefix and suffix; for example, displayLevels 2 at level index 2 with decimal levels gives
    // "3.1" between them.
    QString NumberText(const ListStyle& style, const Counters& counters, int level) const
    {
        const LevelStyle& own = style.levels[level];
        QString numbers;
        // displayLevels below 1 counts as 1, so at least the level itself is shown.
        const int first = std::max(0, level - std::max(1, own.displayLevels) + 1);
        for (int k = first; k <= level; ++k) {
            const LevelStyle& levelStyle = style.levels[k];
            if (levelStyle.kind != LevelStyle::Kind::Number)
                continue;
            // An unknown format is declined only here, when a label would have to show it.
            if (!levelStyle.supported)
                Decline(OfficeDecline::Unsupported,
                        QStringLiteral("list numbering format \"") + levelStyle.format + u'"');
            if (levelStyle.style == NumberStyle::None)
                continue;
            // A level above that has never been counted shows its start value.
            const int value = counters.used[k] ? counters.value[k] : levelStyle.start;
            if (!numbers.isEmpty())
                numbers += u'.';
            numbers += FormatNumber(value, levelStyle.style);
        }
        // The prefix and suffix are kept even when no level gave a number.
        return own.prefix + numbers + own.suffix;
    }

    // The label of a paragraph in a list item; counts it when it is the item's first.
    QString ListParagraphLabel(ItemState& item, const QString& paragraphStyle)
    {
        // Headers and the second and later paragraphs of an item are labelled but do not advance
        // the counters.
        const bool counted = !item.header && item.firstParagraph;
        item.firstParagraph = false;
        QString styleName = item.place.style;
        if (styleName.isEmpty())
            styleName = ListStyleOfParagraph(paragraphStyle);
        // An unknown style name labels with every level Absent, so the counters still advance but
        // the label shows nothing.
        static const ListStyle noStyle;
        const auto found = m_listStyles.constFind(styleName);
        const ListStyle& style = found != m_listStyles.cend() ? *found : noStyle;
        const int level = item.place.level;
        const LevelStyle& levelStyle = style.levels[level];
        // A reference, so Count changes the counters that later items of the same list see.
        Counters& counters = m_counters[item.place.list];
        if (counted)
            Count(counters, style, level, item.startValue);

        ListLabel label;
        label.level = level;
        label.counted = counted;
        label.bullet = levelStyle.kind == LevelStyle::Kind::Bullet;
        // A bullet level gets no number, so the label's text comes from its bullet visibility
        // alone.
        if (counted && !label.bullet)
            label.number = NumberText(style, counters, level);
        // A numbered label is visible only when NumberText gave some text, prefix and suffix
        // included.
        label.visible = label.bullet ? levelStyle.visibleBullet : !label.number.isEmpty();
        return LabelText(label);
    }

    // A heading outside lists: the outline numbering, without indentation.
    QString HeadingLabel(XmlPart& part)
    {
        // A missing outline-level counts as 1. A level outside 1 to 10 gets no label and leaves
        // the outline counters untouched.
        const int outlineLevel =
            ToInt(part.Attribute(NsText, QLatin1StringView("outline-level")), 1);
        if (outlineLevel < 1 || outlineLevel > ListLevels)
            return QString();
        const int level = outlineLevel - 1;
        // A heading marked as a list header gets no number and is not counted.
        if (part.Attribute(NsText, QLatin1StringView("is-list-header")) == u"true")
            return QString();
        std::optional<int> startValue;
        if (part.Attribute(NsText, QLatin1StringView("restart-numbering")) == u"true")
            startValue = ToInt(part.Attribute(NsText, QLatin1StringView("start-value")), 1);
        const LevelStyle& levelStyle = m_outline.levels[level];
        // Counted before the kind is checked, so a heading at an unnumbered level still restarts
        // the deeper levels.
        Count(m_outlineCounters, m_outline, level, startValue);
        if (levelStyle.kind != LevelStyle::Kind::Number)
            return QString();
        ListLabel label;
        label.outline = true;
        label.level = level;
        label.number = NumberText(m_outline, m_outlineCounters, level);
        return LabelText(label);
    }

    // The label is computed before the paragraph's content is read. A hidden paragraph therefore
    // still advances its list and outline counters, and its note numbers, although it writes
    // nothing.
    void Paragraph(XmlPart& part, bool heading, ItemState* item)
    {
        const QString styleName =
            part.Attribute(NsText, QLatin1StringView("style-name")).toString();
        QString label;
        if (item)
            label = ListParagraphLabel(*item, styleName);
        else if (heading)
            label = HeadingLabel(part);
        // Footnotes numbered by chapter start again at every first-level heading.
        if (heading && m_footnotes.restart == NotesConfig::Restart::Chapter &&
            ToInt(part.Attribute(NsText, QLatin1StringView("outline-level")), 1) == 1) {
            // Only footnotes restart here; the endnote count runs through the whole document.
            m_footnoteCount = 0;
        }

        Line line;
        // A text:hidden-paragraph inside the content may also set hidden while Inline reads it.
        line.hidden = IsHidden(0, styleName);
        Inline(part, line);
        if (line.hidden)
            return;
        // Each paragraph becomes one line ending in LF. Line breaks inside it add further LFs
        // within the line's text.
        m_out += label;
        m_out += line.text;
        m_out += u'\n';
        // Checked after each paragraph and each repeated table cell, the places where the text
        // grows most.
        CheckSize();
    }

    void CheckSize()
    {
        // 64 Mi characters of output. Markup that multiplies text, such as repeated cells, is
        // caught here after the fact.
        if (m_out.size() > MaxTextChars)
            Decline(OfficeDecline::TooBig, QStringLiteral("text beyond the limit"));
    }

    // For example, "  a \n b" at the start of a paragraph gives "a b". Spaces at the end of a run
    // are kept as one space, because the run's end is not known in advance.
    void Characters(QStringView text, Line& line)
    {
        if (line.hideText)
            return;
        for (const QChar c : text) {
            if (IsWhiteSpace(c)) {
                if (!line.lastWasSpace)
                    line.text += u' ';
                line.lastWasSpace = true;
            } else {
                line.text += c;
                line.lastWasSpace = false;
            }
        }
    }

    // The inline children of the element just started.
    void Inline(XmlPart& part, Line& line)
    {
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            // Only character tokens add text; comments, processing instructions and end elements
            // add nothing.
            if (token == QXmlStreamReader::Characters)
                Characters(part.xml().text(), line);
            else if (token == QXmlStreamReader::StartElement)
                InlineElement(part, line);
        }
    }

    void InlineElement(XmlPart& part, Line& line)
    {
        if (part.Namespace() == NsLibreOfficeExtension) {
            Inline(part, line); // content controls
            return;
        }
        if (part.Namespace() != NsText) {
            part.SkipElement(); // frames, drawings, forms, annotations, field marks, ...
            return;
        }
        const QStringView name = part.Name();
        if (name == u"s") {
            // Clamped to 1 to 4096. For example, c="3" gives three spaces, while c="0" or a
            // missing c gives one.
            const int count = std::clamp(ToInt(part.Attribute(NsText, QLatin1StringView("c")), 1),
                                         1, MaxRepeatedSpaces);
            // Added as is, so these spaces are never collapsed with the white space around them.
            line.Append(QString(count, u' '));
            part.SkipElement();
        } else if (name == u"tab") {
            line.Append(u"\t");
            part.SkipElement();
        } else if (name == u"line-break") {
            // A line break stays an LF inside the paragraph's line rather than ending it.
            line.Append(u"\n");
            part.SkipElement();
        } else if (name == u"span") {
            // A span's style may hide its text, or show it inside a hidden one.
            const std::optional<bool> hidden =
                HiddenState(1, part.Attribute(NsText, QLatin1StringView("style-name")).toString());
            const bool outer = line.hideText;
            line.hideText = hidden.value_or(outer);
            Inline(part, line);
            // Restored, so the span's style affects nothing after it.
            line.hideText = outer;
        } else if (name == u"note") {
            Note(part, line);
        } else if (name == u"ruby") {
            RubyBaseOnly(part, line);
        } else if (name == u"hidden-text") {
            // Hidden text is skipped only when is-hidden says so; otherwise its content reads like
            // any other inline content.
            if (part.Attribute(NsText, QLatin1StringView("is-hidden")) == u"true")
                part.SkipElement();
            else
                Inline(part, line);
        } else if (name == u"hidden-paragraph") {
            // This hides the whole paragraph, including any text read before this element.
            if (part.Attribute(NsText, QLatin1StringView("is-hidden")) == u"true")
                line.hidden = true;
            part.SkipElement();
        } else if (name == u"script" || name == u"change" || name == u"change-start" ||
                   name == u"change-end" || name == u"bookmark" || name == u"bookmark-start" ||
                   name == u"bookmark-end" || name == u"reference-mark" ||
                   name == u"reference-mark-start" || name == u"reference-mark-end" ||
                   name == u"alphabetical-index-mark" || name == u"toc-mark" ||
                   name == u"user-index-mark" || name == u"soft-page-break" ||
                   name.endsWith(u"-mark-start") || name.endsWith(u"-mark-end")) {
            // Deleted text lives in the tracked changes, not here; marks carry no text.
            part.SkipElement();
        } else {
            // Links, metadata, fields (their cached result), ...
            Inline(part, line);
        }
    }

    // Only the ruby base is read; the annotation above it and any other child are skipped.
    void RubyBaseOnly(XmlPart& part, Line& line)
    {
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (part.Namespace() == NsText && part.Name() == u"ruby-base")
                Inline(part, line);
            else
                part.SkipElement();
        }
    }

    // A footnote or endnote: its citation mark only, numbered as LibreOffice numbers it.
    void Note(XmlPart& part, Line& line)
    {
        // Anything other than "endnote" is numbered as a footnote.
        const bool endnote = part.Attribute(NsText, QLatin1StringView("note-class")) == u"endnote";
        QString mark;
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (part.Namespace() == NsText && part.Name() == u"note-citation") {
                const QString label = part.Attribute(NsText, QLatin1StringView("label")).toString();
                part.SkipElement(); // the saved mark: LibreOffice numbers the notes again
                // A citation with its own label keeps that label and does not advance the count;
                // an empty one takes the next number.
                mark = label.isEmpty() ? NoteNumber(endnote) : label;
            } else {
                part.SkipElement(); // the note's body
            }
        }
        // In hidden text the mark is dropped, although the count has already advanced.
        line.Append(mark);
    }

    QString NoteNumber(bool endnote)
    {
        const NotesConfig& config = endnote ? m_endnotes : m_footnotes;
        int& count = endnote ? m_endnoteCount : m_footnoteCount;
        // The count advances before the format is checked. For example, the second footnote with
        // an offset of 0 shows "2", and the first endnote by default shows lower roman one.
        ++count;
        // Numbers meant to restart on every page count through the document in LibreOffice's
        // text export too.
        if (!config.supported)
            Decline(OfficeDecline::Unsupported, QStringLiteral("note numbering format"));
        return FormatNumber(count + config.startOffset, config.style);
    }

    // A reference; the archive must outlive the reader.
    ZipArchive& m_zip;
    // All the text read so far: one LF-terminated line per shown paragraph, plus table cell copies
    // and covered-cell empty lines.
    QString m_out;

    std::array<StyleMap, 2> m_commonStyles;    // paragraph, text
    std::array<StyleMap, 2> m_automaticStyles; // paragraph, text
    // Common and automatic list styles share this map, keyed by name.
    QHash<QString, ListStyle> m_listStyles;
    ListStyle m_outline;

    // Indexed by ListPlace::list. It only grows, so indexes stored in m_listIds stay valid.
    std::vector<Counters> m_counters;
    // Maps a list's xml:id, or a numbered paragraph's list-id, to its index in m_counters.
    QHash<QString, int> m_listIds;
    // The last top-level list, which a later list with continue-numbering="true" goes on from.
    int m_lastList = -1;
    // The outline's own counters, separate from every list's counters.
    Counters m_outlineCounters;

    NotesConfig m_footnotes;
    // Endnotes default to lower roman, unlike footnotes.
    NotesConfig m_endnotes = {NumberStyle::LowerRoman, true, 0, NotesConfig::Restart::Document};
    // Running counts of unlabelled notes. The footnote count may be reset at first-level headings
    // by Paragraph.
    int m_footnoteCount = 0;
    int m_endnoteCount = 0;
};

} // namespace

QString ReadOdfText(ZipArchive& zip)
{
    // A new reader for each call, so no styles, counters or note counts carry over between
    // documents.
    OdfReader reader(zip);
    return reader.Run();
}

} // namespace kovra::office
