// The text of a WordprocessingML package (the main document part, with the styles, numbering and
// settings parts it names), as LibreOffice's plain-text export writes it; see ReadOfficeDocument.

#include "import/office_internal.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace kovra::office {

namespace {

// Word list levels run from w:ilvl 0 to 8, so each per-level array below has nine entries and
// lvlText placeholders go from %1 to %9.
constexpr int WordLevels = 9;
// 64 << 20 is 67,108,864 UTF-16 characters; CheckSize compares the output against it each time a
// paragraph's line is ended.
constexpr qsizetype MaxTextChars = qsizetype(64) << 20;
// Field nesting deeper than this is not believed: the rest is read as if no field were open.
constexpr int MaxFieldDepth = 64;
// Hops through numbering styles (numStyleLink) before giving up on a cycle.
constexpr int MaxStyleHops = 16;
// Grid columns a table row may leave out before or after its cells (w:gridBefore, w:gridAfter).
constexpr int MaxGridCells = 64;

// Short alias for the main WordprocessingML namespace, used by Is, Val and every attribute lookup
// below.
inline constexpr QLatin1StringView W = NsWordMain;

// A toggle property such as w:vanish: an absent w:val means on, and "false", "0", "off" or "none"
// mean off. Any other value, such as "true", "1" or even a misspelling, counts as on.
std::optional<bool> OnOff(XmlPart& part)
{
    const QStringView value = part.Attribute(W, QLatin1StringView("val"));
    if (value.isNull())
        return true;
    return !(value == u"false" || value == u"0" || value == u"off" || value == u"none");
}

// A number attribute; beyond a billion either way it is clamped, so that counting on from it
// cannot overflow.
int ToInt(QStringView text, int fallback)
{
    // The text is trimmed first, so " 3 " reads as 3. Text that is empty, not a number or beyond
    // int range gives the fallback; "2000000000" parses and is clamped to 1000000000.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::clamp(value, -1'000'000'000, 1'000'000'000) : fallback;
}

// An empty w:numFmt counts as decimal. A format not listed gives nullopt, so callers mark the
// level or note setting unsupported and number it as decimal; the letter formats map to the Sync
// styles.
std::optional<NumberStyle> WordNumberStyle(QStringView format)
{
    if (format.isEmpty() || format == u"decimal")
        return NumberStyle::Decimal;
    if (format == u"decimalZero")
        return NumberStyle::DecimalZero;
    if (format == u"upperRoman")
        return NumberStyle::UpperRoman;
    if (format == u"lowerRoman")
        return NumberStyle::LowerRoman;
    if (format == u"upperLetter")
        return NumberStyle::UpperLetterSync;
    if (format == u"lowerLetter")
        return NumberStyle::LowerLetterSync;
    if (format == u"bullet")
        return NumberStyle::Bullet;
    if (format == u"none")
        return NumberStyle::None;
    if (format == u"chicago")
        return NumberStyle::Chicago;
    if (format == u"decimalEnclosedCircle")
        return NumberStyle::Circled;
    return std::nullopt;
}

// One list level as read from a w:lvl. The struct's start of 1 only holds for levels that
// ReadNumbering fills in itself; ReadLevel sets 0 before it reads w:start.
struct Level
{
    bool defined = false;
    int start = 1;
    NumberStyle style = NumberStyle::Decimal;
    bool supported = true;
    // In ReadLevel, any format kept here whose WordNumberStyle lookup fails leaves supported
    // false.
    QString format; // as written, for the message when it is not supported
    QString text;   // w:lvlText, with %1 ... %9 for the levels' numbers
    bool followedByNothing = false;
    QString paragraphStyle;
};

// A w:abstractNum. When numStyleLink is set, the levels come from another list reached through a
// numbering style, which AbstractOf follows.
struct AbstractNumbering
{
    std::array<Level, WordLevels> levels;
    QString numStyleLink;
};

// A w:num: it names its abstract numbering and may override single levels. A start override
// restarts that level's count once per numId (see CountAndLabel); a level override replaces the
// whole level.
struct Numbering
{
    QString abstractId;
    std::array<std::optional<int>, WordLevels> startOverride;
    std::array<std::optional<Level>, WordLevels> levelOverride;
};

// What one w:style gives that matters for text. An empty optional means the style does not set the
// value, so FromChain asks the style it is based on.
struct WordStyle
{
    QString basedOn;
    std::optional<QString> numId;
    std::optional<int> level;
    std::optional<bool> hidden;
    std::optional<bool> framed;
    std::optional<bool> dropCap;
};

// w:framePr: a drop capital, or else a text frame.
void ReadFrame(XmlPart& part, std::optional<bool>& framed, std::optional<bool>& dropCap)
{
    // A dropCap of "drop" or "margin" makes a drop capital. Any other value, or none, makes a text
    // frame, so after this call both optionals are set and a direct framePr decides over the
    // style's.
    const QStringView kind = part.Attribute(NsWordMain, QLatin1StringView("dropCap"));
    dropCap = kind == u"drop" || kind == u"margin";
    framed = !*dropCap;
    part.SkipElement();
}

// The running numbers of one abstract numbering. used[k] is cleared for every deeper level
// whenever a level is counted, so a sublist starts again under each new parent item.
struct Counters
{
    std::array<int, WordLevels> value{};
    std::array<bool, WordLevels> used{};
};

// Footnote or endnote numbering from the settings part. start is the number of the first note.
struct NoteSettings
{
    NumberStyle style;
    bool supported = true;
    int start = 1;
};

// What a paragraph's numbering is, once its direct properties and styles are known.
struct ParagraphNumbering
{
    QString numId;
    int level = 0;
};

// The state of the w:p being read. ParagraphElement points m_paragraph at it, so Emit and
// PageOrColumnBreak can read and change it.
struct Paragraph
{
    QString style;
    std::optional<QString> numId;
    std::optional<int> level;
    // A hidden or deleted paragraph mark keeps the line open, so the next paragraph's text goes on
    // in the same line.
    bool markHidden = false;
    bool markDeleted = false;
    // Worked out once in BeginParagraph and kept, so a split at a page break can count the
    // paragraph again.
    std::optional<ParagraphNumbering> numbering;
    // BeginParagraph does its work once, on the first content child or at the paragraph's end.
    bool started = false;
    bool segmentHasText = false; // since the line (or the split part of it) began
    bool splitPending = false;   // a page or column break after text
    bool sectionBreak = false;   // the paragraph ends a section
    std::optional<bool> framed;  // in a text frame (w:framePr): LibreOffice shows no text of it
    std::optional<bool> dropCap; // a drop capital: its text begins the next paragraph's line
};

// Prefixes of mc:Choice requirements whose markup is understood as LibreOffice understands it.
bool RequirementUnderstood(QStringView prefix)
{
    // Prefixes are matched exactly, so "w16" does not stand for "w16du".
    static const char* const known[] = {"wps", "wpg",   "wpc",    "wpi", "wp14",   "w14",
                                        "w15", "w16se", "w16cid", "w16", "w16cex", "w16sdtdh",
                                        "a14", "v",     "o",      "w10", "m",      "mc",
                                        "pic", "r",     "w",      "wp",  "a"};
    for (const char* name : known) {
        if (prefix == QLatin1StringView(name))
            return true;
    }
    return false;
}

class WordReader
{
public:
    // The reader keeps a reference to the archive, which must outlive it.
    WordReader(ZipArchive& zip, const QString& mainPart) : m_zip(zip), m_mainPart(mainPart) {}

    // The order matters: relationships name the other parts, and styles, numbering and settings
    // must be known before the body is read. A part that is not named, or is not in the archive,
    // is skipped and its defaults stay.
    QString Run()
    {
        ReadRelationships();
        if (!m_stylesPart.isEmpty() && m_zip.Contains(m_stylesPart))
            ReadStyles();
        if (!m_numberingPart.isEmpty() && m_zip.Contains(m_numberingPart))
            ReadNumbering();
        if (!m_settingsPart.isEmpty() && m_zip.Contains(m_settingsPart))
            ReadSettings();
        ReadDocument();
        return m_out;
    }

private:
    // --- generic walking ---

    // Calls onStart for every child element of the element just started, with markup
    // compatibility resolved: an mc:AlternateContent stands for the children of its first
    // understood mc:Choice, else of its mc:Fallback. onStart must consume the element it gets.
    template <class F> void Children(XmlPart& part, F&& onStart)
    {
        // The depth of the element just started. The loop ends once its end tag brings the reader
        // back above it. If onStart does not consume its element, that element's own children
        // would be taken for children here.
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            // Ends the walk on truncated or broken XML, where no end tag comes back to this depth.
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (part.Namespace() == NsMarkupCompatibility && part.Name() == u"AlternateContent")
                Alternate(part, onStart);
            else
                onStart();
        }
    }

    // Walks the children of an mc:AlternateContent and passes on the first branch it takes. For
    // example, a Choice with Requires="wps" followed by a Fallback gives the Choice's children and
    // skips the Fallback. A Choice that requires "w16du wps" is skipped because w16du is not
    // listed, so the Fallback is taken instead.
    template <class F> void Alternate(XmlPart& part, F& onStart)
    {
        bool done = false;
        const int depth = part.Depth();
        while (part.Depth() >= depth) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const bool choice = part.Name() == u"Choice";
            const bool fallback = part.Name() == u"Fallback";
            bool take = false;
            // Once a branch is taken, done makes every later Choice and Fallback skipped. Elements
            // with these names outside the markup-compatibility namespace are skipped too.
            if (!done && part.Namespace() == NsMarkupCompatibility && (choice || fallback)) {
                take = fallback;
                if (choice) {
                    take = true;
                    // A Choice with no Requires attribute has no prefixes to check, so take stays
                    // true and it is taken.
                    const QString required =
                        part.xml().attributes().value(QLatin1StringView("Requires")).toString();
                    for (const QStringView prefix :
                         QStringView(required).split(u' ', Qt::SkipEmptyParts)) {
                        take = take && RequirementUnderstood(prefix);
                    }
                }
            }
            // The taken branch's children go to the caller's own onStart, so the branch reads as
            // if its content stood where the AlternateContent was.
            if (take) {
                done = true;
                Children(part, onStart);
            } else {
                part.SkipElement();
            }
        }
    }

    // The local name first: most comparisons fail there, on a short string.
    bool Is(XmlPart& part, const char* name) const
    {
        // The namespace is compared only when the local name already matches.
        return part.Name() == QLatin1StringView(name) && part.Namespace() == W;
    }

    QString Val(XmlPart& part) const
    {
        // Copies w:val, giving an empty string when the attribute is absent.
        return part.Attribute(W, QLatin1StringView("val")).toString();
    }

    // --- package ---

    static QString Folder(const QString& part)
    {
        // Everything up to and including the last slash: "word/document.xml" gives "word/", and a
        // name without a slash gives an empty string.
        const qsizetype slash = part.lastIndexOf(u'/');
        return slash < 0 ? QString() : part.left(slash + 1);
    }

    // A relationship target as a member name: relative to the source part's folder.
    static QString ResolveTarget(const QString& sourceFolder, const QString& target)
    {
        // A leading slash makes the target relative to the package root. Otherwise, folder "word/"
        // and target "../customXml/item1.xml" become "customXml/item1.xml". A ".." at the root is
        // dropped, so the result never climbs above the package.
        QString path = target.startsWith(u'/') ? target.mid(1) : sourceFolder + target;
        QStringList kept;
        for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts)) {
            if (segment == QLatin1StringView("..")) {
                if (!kept.isEmpty())
                    kept.removeLast();
            } else if (segment != QLatin1StringView(".")) {
                kept.append(segment);
            }
        }
        return kept.join(u'/');
    }

    void ReadRelationships()
    {
        const QString folder = Folder(m_mainPart);
        // "word/document.xml" gives "word/_rels/document.xml.rels".
        const QString name = folder + QStringLiteral("_rels/") + m_mainPart.mid(folder.size()) +
                             QStringLiteral(".rels");
        // Without this file the styles, numbering and settings parts stay unnamed, and Run reads
        // only the document.
        if (!m_zip.Contains(name))
            return;
        XmlPart part(m_zip, name);
        for (;;) {
            const auto token = part.Next();
            if (token == QXmlStreamReader::EndDocument)
                return;
            if (token != QXmlStreamReader::StartElement || part.Name() != u"Relationship")
                continue;
            const QXmlStreamAttributes attributes = part.xml().attributes();
            // An external target is not a member of the zip.
            if (attributes.value(QLatin1StringView("TargetMode")) == u"External")
                continue;
            const QStringView type = attributes.value(QLatin1StringView("Type"));
            const QString target =
                ResolveTarget(folder, attributes.value(QLatin1StringView("Target")).toString());
            // Relationship types of Strict Office Open XML begin with this namespace.
            if (type.startsWith(u"http://purl.oclc.org/ooxml/"))
                Decline(OfficeDecline::StrictOoxml, QStringLiteral("Strict Office Open XML"));
            // The types are matched by their ending. A later relationship of the same type
            // replaces an earlier one.
            if (type.endsWith(u"/relationships/styles"))
                m_stylesPart = target;
            else if (type.endsWith(u"/relationships/numbering"))
                m_numberingPart = target;
            else if (type.endsWith(u"/relationships/settings"))
                m_settingsPart = target;
        }
    }

    // --- styles ---

    void ReadStyles()
    {
        XmlPart part(m_zip, m_stylesPart);
        // Moves to the root element, whose children the walk below reads; the same is done for the
        // numbering, settings and document parts.
        while (part.Next() != QXmlStreamReader::StartElement) {
        }
        Children(part, [&] {
            // Only w:vanish of the default run properties is kept. It is the last fallback for
            // hidden text in RunHidden and BeginParagraph.
            if (Is(part, "docDefaults")) {
                Children(part, [&] {
                    if (Is(part, "rPrDefault"))
                        Children(part, [&] {
                            if (Is(part, "rPr"))
                                m_defaultHidden = ReadHidden(part);
                            else
                                part.SkipElement();
                        });
                    else
                        part.SkipElement();
                });
            } else if (Is(part, "style")) {
                ReadStyle(part);
            } else {
                part.SkipElement();
            }
        });
    }

    // w:vanish of a run-properties element; other properties are not text.
    std::optional<bool> ReadHidden(XmlPart& part)
    {
        // Stays empty when there is no w:vanish, so a style that does not hide or show text defers
        // to the one it is based on.
        std::optional<bool> hidden;
        Children(part, [&] {
            if (Is(part, "vanish"))
                hidden = OnOff(part);
            // Consumes every child, as Children requires, including the one just read.
            part.SkipElement();
        });
        return hidden;
    }

    void ReadNumberingProperties(XmlPart& part, std::optional<QString>& numId,
                                 std::optional<int>& level)
    {
        Children(part, [&] {
            // numId is kept as text, and an ilvl that is not a number reads as level 0. Each value
            // is left empty when its element is absent, so the caller can look for it in a style.
            if (Is(part, "numId"))
                numId = Val(part);
            else if (Is(part, "ilvl"))
                level = ToInt(part.Attribute(W, QLatin1StringView("val")), 0);
            part.SkipElement();
        });
    }

    void ReadStyle(XmlPart& part)
    {
        const QStringView type = part.Attribute(W, QLatin1StringView("type"));
        const QString id = part.Attribute(W, QLatin1StringView("styleId")).toString();
        // Unlike w:val, w:default counts as off when it is absent.
        const bool isDefault = OnOffAttribute(part.Attribute(W, QLatin1StringView("default")));
        QHash<QString, WordStyle>* map = nullptr;
        // A style without w:type is taken as a paragraph style. Other types, such as table styles,
        // leave map null, so they are read and then dropped.
        if (type == u"paragraph" || type.isEmpty())
            map = &m_paragraphStyles;
        else if (type == u"character")
            map = &m_characterStyles;
        else if (type == u"numbering")
            map = &m_numberingStyles;
        // This becomes the starting style of every paragraph that has no w:pStyle (see
        // ParagraphElement).
        if (map && isDefault && (type == u"paragraph" || type.isEmpty()))
            m_defaultParagraphStyle = id;
        WordStyle style;
        Children(part, [&] {
            if (Is(part, "basedOn")) {
                style.basedOn = Val(part);
                part.SkipElement();
            } else if (Is(part, "pPr")) {
                Children(part, [&] {
                    if (Is(part, "numPr"))
                        ReadNumberingProperties(part, style.numId, style.level);
                    else if (Is(part, "framePr"))
                        ReadFrame(part, style.framed, style.dropCap);
                    else
                        part.SkipElement();
                });
            } else if (Is(part, "rPr")) {
                style.hidden = ReadHidden(part);
            } else {
                part.SkipElement();
            }
        });
        // A style without an id is not stored, and a repeated id replaces the earlier style.
        if (map && !id.isEmpty())
            map->insert(id, style);
    }

    static bool OnOffAttribute(QStringView value)
    {
        // Only "1", "true" and "on" are on; an absent attribute is off.
        return value == u"1" || value == u"true" || value == u"on";
    }

    // The first value a style chain gives.
    template <class Get>
    auto FromChain(const QHash<QString, WordStyle>& map, const QString& id, Get get) const
        -> decltype(get(std::declval<const WordStyle&>()))
    {
        // Follows basedOn from style to style and returns the first value set. For example,
        // Heading1 without numPr based on Normal with numId "3" gives "3". An unknown id, an empty
        // basedOn or 64 steps (a basedOn cycle) end the walk with an empty result.
        QString current = id;
        for (int steps = 0; steps < 64 && !current.isEmpty(); ++steps) {
            const auto found = map.constFind(current);
            if (found == map.cend())
                break;
            if (const auto value = get(*found))
                return value;
            current = found->basedOn;
        }
        return {};
    }

    // --- numbering ---

    void ReadLevel(XmlPart& part, Level& level)
    {
        level.defined = true;
        level.start = 0; // what a level without w:start starts at
        Children(part, [&] {
            if (Is(part, "start")) {
                // A w:start that is not a number starts the level at 1.
                level.start = ToInt(part.Attribute(W, QLatin1StringView("val")), 1);
            } else if (Is(part, "numFmt")) {
                level.format = Val(part);
                const auto style = WordNumberStyle(level.format);
                level.supported = style.has_value();
                level.style = style.value_or(NumberStyle::Decimal);
            } else if (Is(part, "lvlText")) {
                level.text = Val(part);
            } else if (Is(part, "suff")) {
                // w:suff "nothing" means no tab or space follows the label. "tab", "space" or no
                // w:suff leaves this false.
                level.followedByNothing = Val(part) == u"nothing";
            } else if (Is(part, "pStyle")) {
                level.paragraphStyle = Val(part);
            }
            part.SkipElement();
        });
    }

    void ReadNumbering()
    {
        XmlPart part(m_zip, m_numberingPart);
        while (part.Next() != QXmlStreamReader::StartElement) {
        }
        Children(part, [&] {
            if (Is(part, "abstractNum")) {
                const QString id = part.Attribute(W, QLatin1StringView("abstractNumId")).toString();
                AbstractNumbering abstract;
                Children(part, [&] {
                    if (Is(part, "lvl")) {
                        // A level whose ilvl is missing or outside 0 to 8 is read and then
                        // dropped.
                        const int index = ToInt(part.Attribute(W, QLatin1StringView("ilvl")), -1);
                        Level level;
                        ReadLevel(part, level);
                        if (index >= 0 && index < WordLevels)
                            abstract.levels[index] = level;
                    } else if (Is(part, "numStyleLink")) {
                        abstract.numStyleLink = Val(part);
                        part.SkipElement();
                    } else {
                        part.SkipElement();
                    }
                });
                // LibreOffice numbers the levels a definition leaves out with its own text.
                for (int k = 0; k < WordLevels; ++k) {
                    Level& level = abstract.levels[k];
                    if (!level.defined) {
                        level.defined = true;
                        level.text = u'%' + QString::number(k + 1) + u'.';
                    }
                }
                // A repeated abstractNumId replaces the earlier definition.
                m_abstracts.insert(id, abstract);
            } else if (Is(part, "num")) {
                const QString id = part.Attribute(W, QLatin1StringView("numId")).toString();
                Numbering numbering;
                Children(part, [&] {
                    if (Is(part, "abstractNumId")) {
                        numbering.abstractId = Val(part);
                        part.SkipElement();
                    } else if (Is(part, "lvlOverride")) {
                        const int index = ToInt(part.Attribute(W, QLatin1StringView("ilvl")), -1);
                        // An override with a bad ilvl is ignored, but its children are still
                        // consumed.
                        const bool valid = index >= 0 && index < WordLevels;
                        Children(part, [&] {
                            if (Is(part, "startOverride") && valid) {
                                numbering.startOverride[index] =
                                    ToInt(part.Attribute(W, QLatin1StringView("val")), 1);
                                part.SkipElement();
                            } else if (Is(part, "lvl") && valid) {
                                Level level;
                                ReadLevel(part, level);
                                numbering.levelOverride[index] = level;
                            } else {
                                part.SkipElement();
                            }
                        });
                    } else {
                        part.SkipElement();
                    }
                });
                // A repeated numId replaces the earlier w:num.
                m_numberings.insert(id, numbering);
            } else {
                part.SkipElement();
            }
        });
    }

    // The abstract numbering a w:num stands for, through numbering-style links.
    const AbstractNumbering* AbstractOf(const QString& numId, QString* abstractId) const
    {
        // Goes from w:num to its abstract numbering and, while that one links to a numbering
        // style, on to the w:num the style names. For example, num 5 to abstract 2 linked to
        // "ListA", whose style has numId 7, then num 7 to abstract 4 without a link, gives
        // abstract 4 and abstractId "4". An id missing at any step, or 16 hops (a cycle), gives
        // nullptr, and then abstractId is left unchanged.
        QString current = numId;
        for (int hops = 0; hops < MaxStyleHops; ++hops) {
            const auto numbering = m_numberings.constFind(current);
            if (numbering == m_numberings.cend())
                return nullptr;
            const auto abstract = m_abstracts.constFind(numbering->abstractId);
            if (abstract == m_abstracts.cend())
                return nullptr;
            if (abstract->numStyleLink.isEmpty()) {
                *abstractId = numbering->abstractId;
                return &*abstract;
            }
            const auto style = m_numberingStyles.constFind(abstract->numStyleLink);
            if (style == m_numberingStyles.cend() || !style->numId)
                return nullptr;
            current = *style->numId;
        }
        return nullptr;
    }

    // level must be 0 to 8. A level override stands for the whole level, not just the fields it
    // sets.
    const Level& LevelOf(const Numbering& numbering, const AbstractNumbering& abstract,
                         int level) const
    {
        if (numbering.levelOverride[level])
            return *numbering.levelOverride[level];
        return abstract.levels[level];
    }

    // LibreOffice takes the list numbered 1 that is linked to paragraph styles and shows
    // numbers for its outline (chapter) numbering, whose labels it writes without indentation.
    static bool IsOutline(const QString& numId, const AbstractNumbering& abstract)
    {
        // Only the list with numId "1" can be the outline. It must have a level tied to a
        // paragraph style and a defined level that shows a number.
        if (numId != QLatin1StringView("1"))
            return false;
        bool linked = false;
        bool numbered = false;
        for (const Level& level : abstract.levels) {
            linked = linked || !level.paragraphStyle.isEmpty();
            numbered = numbered || (level.defined && level.style != NumberStyle::None);
        }
        return linked && numbered;
    }

    std::optional<ParagraphNumbering> NumberingOf(const Paragraph& paragraph) const
    {
        // numId and level are looked for on their own, each first in the direct numPr and then
        // through the style chain. For example, a direct ilvl 2 with a style's numId "4" gives
        // list 4, level 2.
        std::optional<QString> numId = paragraph.numId;
        std::optional<int> level = paragraph.level;
        if (!numId)
            numId = FromChain(m_paragraphStyles, paragraph.style,
                              [](const WordStyle& s) { return s.numId; });
        if (!level)
            level = FromChain(m_paragraphStyles, paragraph.style,
                              [](const WordStyle& s) { return s.level; });
        // numId "0" turns numbering off, even when a style gives a list.
        if (!numId || numId->isEmpty() || *numId == QLatin1StringView("0"))
            return std::nullopt;
        QString abstractId;
        const AbstractNumbering* abstract = AbstractOf(*numId, &abstractId);
        if (!abstract)
            return std::nullopt;
        // With no level given, the level whose paragraph style is this paragraph's style is used;
        // if there is none, level 0.
        if (!level) {
            level = 0;
            for (int k = 0; k < WordLevels; ++k) {
                if (!paragraph.style.isEmpty() &&
                    abstract->levels[k].paragraphStyle == paragraph.style) {
                    level = k;
                    break;
                }
            }
        }
        // ToInt lets a level up to a billion through, so it is clamped into 0 to 8 before it is
        // used as an index.
        return ParagraphNumbering{*numId, std::clamp(*level, 0, WordLevels - 1)};
    }

    // Counts the paragraph in its list and gives its label.
    QString CountAndLabel(const ParagraphNumbering& place)
    {
        // Each call counts one more paragraph in the list, so it must be called once per numbered
        // line: in BeginParagraph, and again in Emit when a break splits a paragraph.
        QString abstractId;
        const AbstractNumbering* abstract = AbstractOf(place.numId, &abstractId);
        if (!abstract)
            return QString();
        // AbstractOf found this numId on its first hop, so the lookup cannot fail here.
        const Numbering& numbering = *m_numberings.constFind(place.numId);
        const int level = place.level;
        const Level& own = LevelOf(numbering, *abstract, level);
        if (!own.defined)
            return QString();
        // Lists that share their abstract numbering count on together, as in LibreOffice;
        // a start override starts the list again once. Levels above that had no paragraph yet
        // take their start value.
        Counters& counters = m_counters[abstractId];
        for (int above = 0; above < level; ++above) {
            if (!counters.used[above]) {
                counters.value[above] = LevelOf(numbering, *abstract, above).start;
                counters.used[above] = true;
            }
        }
        std::array<bool, WordLevels>& overridden = m_overridesApplied[place.numId];
        // For example, if level 0 of a shared abstract stands at 3 and a num with startOverride 1
        // reaches it for the first time, it restarts at 1, and its next paragraph gets 2.
        if (numbering.startOverride[level] && !overridden[level]) {
            overridden[level] = true;
            counters.value[level] = *numbering.startOverride[level];
        } else if (!counters.used[level]) {
            // The first paragraph at a level gets its start, which is 0 when its w:lvl had no
            // w:start.
            counters.value[level] = own.start;
        } else {
            ++counters.value[level];
        }
        counters.used[level] = true;
        // After 1.2, a new level-0 item 2 followed by a level-1 item gives 2.1 again, not 2.3.
        for (int deeper = level + 1; deeper < WordLevels; ++deeper)
            counters.used[deeper] = false;

        ListLabel label;
        label.outline = IsOutline(place.numId, *abstract);
        label.level = level;
        label.bullet = own.style == NumberStyle::Bullet;
        if (!own.supported)
            Decline(OfficeDecline::Unsupported,
                    QStringLiteral("list numbering format \"") + own.format + u'"');
        if (!label.bullet) {
            const QString& text = own.text;
            // Placeholders are replaced by numbers. With lvlText "%1.%2." and counters 3 and 2 in
            // decimal, the label is "3.2.". A '%' not followed by 1 to 9 is copied as it stands.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' &&
                    text[i + 1] <= u'9') {
                    const int k = text[i + 1].unicode() - u'1';
                    ++i;
                    const Level& shown = LevelOf(numbering, *abstract, k);
                    if (!shown.supported)
                        Decline(OfficeDecline::Unsupported,
                                QStringLiteral("list numbering format \"") + shown.format + u'"');
                    // A placeholder for a level that has not been counted, such as a deeper one,
                    // shows that level's start.
                    const int value = counters.used[k] ? counters.value[k] : shown.start;
                    // A placeholder that names a bullet level adds nothing to the label.
                    if (shown.style != NumberStyle::Bullet)
                        label.number += FormatNumber(value, shown.style);
                } else {
                    label.number += c;
                }
            }
        }
        // A bullet or number shows when it has text or a tab or space follows it.
        label.visible = (label.bullet ? !own.text.isEmpty() : !label.number.isEmpty()) ||
                        !own.followedByNothing;
        // LabelText turns the counted label into the text written before the paragraph's content.
        return LabelText(label);
    }

    // --- settings ---

    void ReadNoteProperties(XmlPart& part, NoteSettings& settings)
    {
        Children(part, [&] {
            if (Is(part, "numFmt")) {
                const auto style = WordNumberStyle(Val(part));
                // A note cannot be numbered with None or Bullet. A format that is not known leaves
                // the style unchanged, but marks the setting unsupported.
                settings.supported = style.has_value() && *style != NumberStyle::None &&
                                     *style != NumberStyle::Bullet;
                if (style)
                    settings.style = *style;
            } else if (Is(part, "numStart")) {
                // A w:numStart that is not a number gives 1.
                settings.start = ToInt(part.Attribute(W, QLatin1StringView("val")), 1);
            }
            part.SkipElement();
        });
    }

    void ReadSettings()
    {
        XmlPart part(m_zip, m_settingsPart);
        while (part.Next() != QXmlStreamReader::StartElement) {
        }
        Children(part, [&] {
            // Only these two elements of the settings part are read; the rest is skipped.
            if (Is(part, "footnotePr"))
                ReadNoteProperties(part, m_footnotes);
            else if (Is(part, "endnotePr"))
                ReadNoteProperties(part, m_endnotes);
            else
                part.SkipElement();
        });
    }

    // --- the document ---

    void ReadDocument()
    {
        XmlPart part(m_zip, m_mainPart);
        while (part.Next() != QXmlStreamReader::StartElement) {
        }
        // The root is checked for the Strict namespace first, and then for a transitional
        // w:document.
        if (part.Namespace() == NsWordStrict)
            Decline(OfficeDecline::StrictOoxml, QStringLiteral("Strict Office Open XML"));
        if (part.Namespace() != W || part.Name() != u"document")
            Decline(OfficeDecline::NotADocument,
                    QStringLiteral("the main part is not a WordprocessingML document"));
        // Only w:body is read.
        Children(part, [&] {
            if (Is(part, "body"))
                Blocks(part, Container::Body);
            else
                part.SkipElement();
        });
    }

    // Body writes the line of a dropped section paragraph if it was the last one. Cell ends an
    // open joined line at the cell's end. Wrapper leaves both to the container around it, so
    // joined lines run through a content control.
    enum class Container { Body, Cell, Wrapper };

    // Block content: paragraphs, tables, content controls. A line left open by a hidden or
    // deleted paragraph mark ends before a table and at the end of the body or of a cell.
    void Blocks(XmlPart& part, Container container)
    {
        Children(part, [&] {
            const bool paragraph = Is(part, "p");
            const bool table = Is(part, "tbl");
            const bool wrapper = Is(part, "sdt") || Is(part, "customXml");
            // Any later block shows that the empty section-ending paragraph was not the body's
            // last.
            if (paragraph || table || wrapper)
                m_sectionLinePending = false; // it was not the body's last paragraph
            if (paragraph) {
                ParagraphElement(part);
            } else if (table) {
                // A line joined by hidden or deleted marks does not run into a table or out of it.
                FinishJoinedLine();
                Table(part);
                FinishJoinedLine();
            } else if (wrapper) {
                Wrapper(part, [&] { Blocks(part, Container::Wrapper); });
            } else if (Is(part, "altChunk")) {
                Decline(OfficeDecline::Unsupported, QStringLiteral("an embedded document part"));
            } else {
                part.SkipElement();
            }
        });
        if (container == Container::Wrapper)
            return;
        FinishJoinedLine();
        // An empty paragraph that ended the last section is still written as an empty line.
        if (container == Container::Body && m_sectionLinePending) {
            m_sectionLinePending = false;
            m_out += u'\n';
        }
    }

    // A content control or custom XML element: content() reads the children of the element
    // that holds the content (w:sdtContent, or the custom XML element itself).
    template <class F> void Wrapper(XmlPart& part, F&& content)
    {
        // A customXml element holds its content itself. A w:sdt holds it in w:sdtContent, and its
        // w:sdtPr and end properties are skipped.
        if (Is(part, "customXml")) {
            content();
            return;
        }
        Children(part, [&] {
            if (Is(part, "sdtContent"))
                content();
            else
                part.SkipElement();
        });
    }

    void Table(XmlPart& part)
    {
        // Rows, and content controls around rows, are read; table properties and the grid are
        // skipped.
        Children(part, [&] { TableChild(part); });
    }

    void TableChild(XmlPart& part)
    {
        if (Is(part, "tr")) {
            // A row whose trPr holds w:del, a deleted row in tracked changes, writes nothing: its
            // cells are skipped and no empty grid cells are written.
            bool deleted = false;
            int gridAfter = 0;
            Children(part, [&] {
                if (Is(part, "trPr")) {
                    // Grid columns left out before and after the row's cells: LibreOffice makes
                    // an empty cell of each.
                    int gridBefore = 0;
                    Children(part, [&] {
                        deleted = deleted || Is(part, "del");
                        // For example, gridBefore 3 writes three newlines before the row's first
                        // cell. Values are clamped to 0 to 64.
                        const int count = std::clamp(
                            ToInt(part.Attribute(W, QLatin1StringView("val")), 0), 0, MaxGridCells);
                        if (Is(part, "gridBefore"))
                            gridBefore = count;
                        else if (Is(part, "gridAfter"))
                            gridAfter = count;
                        part.SkipElement();
                    });
                    // gridBefore is written as soon as trPr ends, before any cell.
                    if (!deleted)
                        m_out += QString(gridBefore, u'\n');
                } else if (Is(part, "tc") && !deleted) {
                    Blocks(part, Container::Cell);
                } else if ((Is(part, "sdt") || Is(part, "customXml")) && !deleted) {
                    Wrapper(part, [&] { RowContent(part); });
                } else {
                    part.SkipElement();
                }
            });
            // gridAfter is written after the row's last cell.
            if (!deleted)
                m_out += QString(gridAfter, u'\n');
        } else if (Is(part, "sdt") || Is(part, "customXml")) {
            // Content controls around rows may nest, so their children are read as table children
            // again.
            Wrapper(part, [&] { Children(part, [&] { TableChild(part); }); });
        } else {
            part.SkipElement();
        }
    }

    // The children of a content control around cells.
    void RowContent(XmlPart& part)
    {
        Children(part, [&] {
            if (Is(part, "tc"))
                Blocks(part, Container::Cell);
            else
                part.SkipElement();
        });
    }

    // --- paragraphs ---

    void ParagraphElement(XmlPart& part)
    {
        // m_paragraph points at this local only while the element is read, and it is reset
        // afterwards. Emit writes no text while it is null, which means no text is written outside
        // a paragraph.
        Paragraph paragraph;
        paragraph.style = m_defaultParagraphStyle;
        m_paragraph = &paragraph;
        // Properties are read before the line begins. The first other child, whatever it is,
        // begins the paragraph, so its style, hidden state and label are known before any text
        // comes.
        Children(part, [&] {
            if (Is(part, "pPr")) {
                ParagraphProperties(part, paragraph);
                return;
            }
            BeginParagraph(paragraph);
            InlineElement(part);
        });
        // An empty paragraph also begins here, so it is counted in its list and ends its line.
        BeginParagraph(paragraph);
        EndParagraph(paragraph);
        m_paragraph = nullptr;
    }

    void ParagraphProperties(XmlPart& part, Paragraph& paragraph)
    {
        Children(part, [&] {
            if (Is(part, "pStyle")) {
                paragraph.style = Val(part);
                part.SkipElement();
            } else if (Is(part, "numPr")) {
                ReadNumberingProperties(part, paragraph.numId, paragraph.level);
            } else if (Is(part, "sectPr")) {
                // A w:sectPr inside the paragraph properties marks the paragraph as the end of a
                // section.
                paragraph.sectionBreak = true;
                part.SkipElement();
            } else if (Is(part, "framePr")) {
                ReadFrame(part, paragraph.framed, paragraph.dropCap);
            } else if (Is(part, "rPr")) {
                // The paragraph mark: hidden or deleted, it joins this paragraph to the next.
                Children(part, [&] {
                    // vanish or specVanish on the paragraph mark hides it; a w:vanish with val
                    // "false" leaves it shown. A tracked deletion or move away deletes it.
                    if (Is(part, "vanish") || Is(part, "specVanish"))
                        paragraph.markHidden = OnOff(part).value_or(false);
                    else if (Is(part, "del") || Is(part, "moveFrom"))
                        paragraph.markDeleted = true;
                    part.SkipElement();
                });
            } else {
                part.SkipElement(); // pPrChange (the old properties), sectPr, spacing, ...
            }
        });
    }

    // Runs once per paragraph. It works out, from the direct properties and the style chain,
    // whether the mark is hidden, whether the text is framed, and the list numbering; then it
    // counts the label and opens or continues the line.
    void BeginParagraph(Paragraph& paragraph)
    {
        if (paragraph.started)
            return;
        paragraph.started = true;
        // A mark hidden directly stays hidden. Otherwise, the style chain's w:vanish decides, and
        // then the document default.
        if (!paragraph.markHidden) {
            const auto hidden = FromChain(m_paragraphStyles, paragraph.style,
                                          [](const WordStyle& s) { return s.hidden; });
            paragraph.markHidden = hidden.value_or(m_defaultHidden.value_or(false));
        }
        // The style's hidden run property, which RunHidden uses for runs that decide nothing
        // themselves.
        m_paragraphHidden = FromChain(m_paragraphStyles, paragraph.style,
                                      [](const WordStyle& s) { return s.hidden; });
        // Frame and drop cap come from the style only when the paragraph has no w:framePr of its
        // own.
        if (!paragraph.framed) {
            paragraph.framed = FromChain(m_paragraphStyles, paragraph.style,
                                         [](const WordStyle& s) { return s.framed; });
            paragraph.dropCap = FromChain(m_paragraphStyles, paragraph.style,
                                          [](const WordStyle& s) { return s.dropCap; });
        }
        paragraph.numbering = NumberingOf(paragraph);
        // The label is counted even when the line is joined, so the list numbers still go up.
        const QString label = paragraph.numbering ? CountAndLabel(*paragraph.numbering) : QString();
        if (m_lineOpen) {
            // This paragraph continues the line of one whose mark is hidden or deleted; it
            // brings its label only when nothing of that line has been written yet.
            if (m_labelPending)
                m_pendingLabel = label;
        } else {
            m_lineOpen = true;
            m_lineWritten = false;
            m_pendingLabel = label;
            m_labelPending = true;
        }
    }

    void EndParagraph(Paragraph& paragraph)
    {
        // No newline is written; the line stays open for the next paragraph.
        if (paragraph.markHidden || paragraph.markDeleted || paragraph.framed.value_or(false) ||
            paragraph.dropCap.value_or(false))
            return; // the line goes on with the next paragraph
        // Nothing has been written on the line, and no label is waiting to be written.
        if (paragraph.sectionBreak && !m_lineWritten &&
            (!m_labelPending || m_pendingLabel.isEmpty())) {
            // LibreOffice drops an empty paragraph that only ends a section, unless it is the
            // last of the body.
            m_lineOpen = false;
            m_labelPending = false;
            m_sectionLinePending = true;
            return;
        }
        WriteLabel();
        m_out += u'\n';
        m_lineOpen = false;
        CheckSize();
    }

    // Ends a line left open by a hidden or deleted paragraph mark before other content.
    void FinishJoinedLine()
    {
        // A newline is written only when the line holds text or a label, so a joined line with
        // nothing in it leaves no empty line. A label still waiting is dropped.
        if (!m_lineOpen)
            return;
        if (m_lineWritten)
            m_out += u'\n';
        m_lineOpen = false;
        m_labelPending = false;
    }

    void WriteLabel()
    {
        // Runs once per line. Even an empty label marks the line as written.
        if (!m_labelPending)
            return;
        m_labelPending = false;
        m_out += m_pendingLabel;
        m_lineWritten = true;
    }

    void CheckSize()
    {
        if (m_out.size() > MaxTextChars)
            Decline(OfficeDecline::TooBig, QStringLiteral("text beyond the limit"));
    }

    bool Suppressed() const
    {
        // Any open field still before its separator suppresses the text. For example, a field in
        // its result that holds a nested field in its instructions still suppresses it.
        for (const bool inResult : m_fields) {
            if (!inResult)
                return true; // inside a field's instructions
        }
        return false;
    }

    // Text of the paragraph, unless it is hidden or inside a field's instructions.
    void Emit(QStringView text, bool hidden)
    {
        // Text in a framed paragraph is dropped, but a drop capital's text is kept and begins the
        // line.
        if (text.isEmpty() || hidden || Suppressed() || !m_paragraph ||
            m_paragraph->framed.value_or(false))
            return;
        Paragraph& paragraph = *m_paragraph;
        // For example, a paragraph numbered 1 holding "Intro", a page break and "Rest" gives the
        // line "1.Intro" (with the label's own text, as LabelText makes it), then a newline, then
        // the newly counted label 2 before "Rest".
        if (paragraph.splitPending) {
            // LibreOffice cannot break a page inside a paragraph: it makes two of it, and a
            // numbered one counts twice.
            paragraph.splitPending = false;
            WriteLabel();
            m_out += u'\n';
            m_pendingLabel = paragraph.numbering ? CountAndLabel(*paragraph.numbering) : QString();
            m_labelPending = true;
            m_lineWritten = false;
            paragraph.segmentHasText = false;
        }
        WriteLabel();
        m_out += text;
        m_lineWritten = true;
        paragraph.segmentHasText = true;
    }

    // A break only marks a split when the current part of the paragraph has text. The split itself
    // happens only if more text follows, so a break at a paragraph's start or end adds no line.
    void PageOrColumnBreak()
    {
        if (m_paragraph && m_paragraph->segmentHasText && !Suppressed())
            m_paragraph->splitPending = true;
    }

    // Paragraph content: runs and what wraps them.
    void InlineElement(XmlPart& part)
    {
        if (Is(part, "r")) {
            Run(part);
        } else if (Is(part, "hyperlink") || Is(part, "smartTag") || Is(part, "ins") ||
                   Is(part, "moveTo") || Is(part, "dir") || Is(part, "bdo") ||
                   Is(part, "fldSimple")) {
            // These elements only wrap runs, so their children are read as paragraph content.
            Children(part, [&] { InlineElement(part); });
        } else if (Is(part, "sdt") || Is(part, "customXml")) {
            Wrapper(part, [&] { Children(part, [&] { InlineElement(part); }); });
        } else {
            // Deleted and moved-away text, formulas, bookmarks, comment ranges, ...
            part.SkipElement();
        }
    }

    bool RunHidden(const std::optional<bool>& direct, const QString& characterStyle) const
    {
        // Direct w:vanish comes first, then the character style chain, then the paragraph style,
        // then the document default.
        if (direct)
            return *direct;
        if (const auto fromStyle = FromChain(m_characterStyles, characterStyle,
                                             [](const WordStyle& s) { return s.hidden; }))
            return *fromStyle;
        if (m_paragraphHidden)
            return *m_paragraphHidden;
        return m_defaultHidden.value_or(false);
    }

    void Run(XmlPart& part)
    {
        std::optional<bool> directHidden;
        QString characterStyle;
        // A run without rPr gets its hidden state from the styles alone. An rPr recomputes the
        // state for the content that follows it.
        bool hidden = RunHidden(directHidden, characterStyle);
        Children(part, [&] {
            if (Is(part, "rPr")) {
                Children(part, [&] {
                    if (Is(part, "vanish"))
                        directHidden = OnOff(part);
                    else if (Is(part, "rStyle"))
                        characterStyle = Val(part);
                    part.SkipElement();
                });
                hidden = RunHidden(directHidden, characterStyle);
                return;
            }
            RunContent(part, hidden);
        });
    }

    void RunContent(XmlPart& part, bool hidden)
    {
        // Run content outside the main namespace is skipped.
        if (part.Namespace() != W) {
            part.SkipElement();
            return;
        }
        const QStringView name = part.Name();
        if (name == u"t") {
            Text(part, hidden);
        } else if (name == u"tab" || name == u"ptab") {
            Emit(u"\t", hidden);
            part.SkipElement();
        } else if (name == u"br") {
            const QStringView type = part.Attribute(W, QLatin1StringView("type"));
            // Page and column breaks may split the paragraph. Any other break, such as a
            // text-wrapping break or one without a type, is a newline inside the line.
            if (type == u"page" || type == u"column")
                PageOrColumnBreak();
            else
                Emit(u"\n", hidden);
            part.SkipElement();
        } else if (name == u"cr") {
            Emit(u"\n", hidden);
            part.SkipElement();
        } else if (name == u"noBreakHyphen") {
            // The hyphen is written as U+2011 and the soft hyphen as U+00AD.
            Emit(u"\u2011", hidden);
            part.SkipElement();
        } else if (name == u"softHyphen") {
            Emit(u"\u00AD", hidden);
            part.SkipElement();
        } else if (name == u"sym") {
            Symbol(part, hidden);
        } else if (name == u"fldChar") {
            FieldCharacter(part);
        } else if (name == u"footnoteReference" || name == u"endnoteReference") {
            NoteReference(part, name == u"endnoteReference", hidden);
        } else if (name == u"ruby") {
            // Only the base text of a ruby is read; its annotation is skipped.
            Children(part, [&] {
                if (Is(part, "rubyBase"))
                    Children(part, [&] { InlineElement(part); });
                else
                    part.SkipElement();
            });
        } else {
            // Field instructions, deleted text, drawings and text boxes, ...
            part.SkipElement();
        }
    }

    void Text(XmlPart& part, bool hidden)
    {
        const bool preserve = part.Attribute(NsXml, QLatin1StringView("space")) == u"preserve";
        QString text = part.ElementText();
        // A newline inside w:t is a space; lines end only at paragraphs and breaks.
        text.replace(u'\n', u' ');
        if (!preserve) {
            // Without xml:space="preserve" white space at either end is markup, not text.
            qsizetype begin = 0;
            qsizetype end = text.size();
            // Only space, tab and carriage return are trimmed, so "  a b " gives "a b".
            auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; };
            while (begin < end && blank(text[begin]))
                ++begin;
            while (end > begin && blank(text[end - 1]))
                --end;
            Emit(QStringView(text).mid(begin, end - begin), hidden);
            return;
        }
        Emit(text, hidden);
    }

    void Symbol(XmlPart& part, bool hidden)
    {
        bool ok = false;
        // w:char is hexadecimal, so "F0B7" gives 0xF0B7, which is written as one UTF-16 unit.
        // w:font is not used.
        const uint code = part.Attribute(W, QLatin1StringView("char")).toUInt(&ok, 16);
        // The element is consumed before any return, as Children requires.
        part.SkipElement();
        // A code that is not a number, zero, beyond one UTF-16 unit or a lone surrogate writes
        // nothing.
        if (!ok || code == 0 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
            return;
        const QChar c{char16_t(code)};
        Emit(QStringView(&c, 1), hidden);
    }

    void FieldCharacter(XmlPart& part)
    {
        const QStringView type = part.Attribute(W, QLatin1StringView("fldCharType"));
        // begin opens a field in its instructions, separate moves the innermost field to its
        // result, and end closes it. A separate or end with no field open is ignored.
        if (type == u"begin") {
            if (m_fields.size() < MaxFieldDepth)
                m_fields.push_back(false);
        } else if (type == u"separate") {
            if (!m_fields.empty())
                m_fields.back() = true;
        } else if (type == u"end") {
            if (!m_fields.empty())
                m_fields.pop_back();
        }
        part.SkipElement();
    }

    void NoteReference(XmlPart& part, bool endnote, bool hidden)
    {
        // Unlike OnOff, an absent customMarkFollows counts as off.
        const bool custom =
            OnOffAttribute(part.Attribute(W, QLatin1StringView("customMarkFollows")));
        part.SkipElement();
        // A custom mark is neither counted nor numbered.
        if (custom)
            return; // the mark is the text that follows
        // Footnotes and endnotes are counted separately, in document order. The count goes up even
        // when the reference is hidden or inside field instructions.
        NoteSettings& settings = endnote ? m_endnotes : m_footnotes;
        int& count = endnote ? m_endnoteCount : m_footnoteCount;
        ++count;
        if (!settings.supported)
            Decline(OfficeDecline::Unsupported, QStringLiteral("note numbering format"));
        // For example, w:numStart 5 gives the third footnote the number 7.
        Emit(FormatNumber(settings.start + count - 1, settings.style), hidden);
    }

    ZipArchive& m_zip;
    QString m_mainPart;
    QString m_stylesPart;
    QString m_numberingPart;
    QString m_settingsPart;
    // The text built up so far, which Run returns.
    QString m_out;

    QHash<QString, WordStyle> m_paragraphStyles;
    QHash<QString, WordStyle> m_characterStyles;
    QHash<QString, WordStyle> m_numberingStyles;
    QString m_defaultParagraphStyle;
    std::optional<bool> m_defaultHidden;

    QHash<QString, AbstractNumbering> m_abstracts;
    QHash<QString, Numbering> m_numberings;
    // Keyed by abstractId, so lists that share a definition count on together.
    QHash<QString, Counters> m_counters;
    // Keyed by numId, and records which levels have had their start override applied.
    QHash<QString, std::array<bool, WordLevels>> m_overridesApplied;

    // Footnotes default to decimal and endnotes to lower Roman, unless the settings part says
    // otherwise.
    NoteSettings m_footnotes{NumberStyle::Decimal};
    NoteSettings m_endnotes{NumberStyle::LowerRoman};
    int m_footnoteCount = 0;
    int m_endnoteCount = 0;

    // One entry per open field, innermost last, at most MaxFieldDepth.
    std::vector<bool> m_fields; // open fields: false while in their instructions
    Paragraph* m_paragraph = nullptr;
    std::optional<bool> m_paragraphHidden; // the paragraph style's hidden run property
    // A line has begun and has not yet ended; it outlives a paragraph whose mark is hidden or
    // deleted.
    bool m_lineOpen = false;
    // Something, text or label, has been written on the open line.
    bool m_lineWritten = false;
    // m_pendingLabel has not yet been written on the line; WriteLabel writes it before the first
    // text, or at the paragraph's end.
    bool m_labelPending = false;
    QString m_pendingLabel;
    bool m_sectionLinePending = false; // an empty section-ending paragraph, written if last
};

} // namespace

QString ReadWordText(ZipArchive& zip, const QString& mainPart)
{
    // Each call makes a new reader, so styles, counters and line state are never shared between
    // documents.
    WordReader reader(zip, mainPart);
    return reader.Run();
}

} // namespace kovra::office
