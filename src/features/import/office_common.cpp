/*
 * Shared machinery of the two document readers: declines thrown as DeclineError to end a reading,
 * a pull parser over one archive member, and the formatting of list numbers and labels. XmlPart
 * gives a QXmlStreamReader one decompressed chunk of a ZipArchive::Member each time the reader
 * runs out of data, so a member is parsed while it decompresses. Next tracks element depth and
 * turns every archive or XML problem into a Decline. SkipElement and ElementText rely on that
 * depth counter. FormatNumber hands each NumberStyle to Roman, to Letters or to a fixed set of
 * symbols, and declines values a style cannot write.
 */
#include "import/office_internal.h"

#include <array>

namespace kovra::office {

// Every decline is an exception, so a reader at any depth can end the whole reading; Read in
// office_reader.cpp catches it once.
void Decline(OfficeDecline reason, const QString& detail)
{
    throw DeclineError{reason, detail};
}

// Every case throws, so none falls through to the next. Missing becomes Damaged, because a part
// the package needs is absent. None breaks out of the switch and still ends in the Damaged decline
// after it, so callers pass only a real problem.
void DeclineZip(ZipProblem problem, const QString& member)
{
    switch (problem) {
    case ZipProblem::None:
        break;
    case ZipProblem::NotZip:
        // NotZip names no member, since it concerns the whole archive.
        Decline(OfficeDecline::NotADocument, QStringLiteral("not a ZIP archive"));
    case ZipProblem::Damaged:
        Decline(OfficeDecline::Damaged, member + QStringLiteral(": damaged archive member"));
    case ZipProblem::Encrypted:
        Decline(OfficeDecline::Encrypted, member + QStringLiteral(": encrypted"));
    case ZipProblem::Missing:
        Decline(OfficeDecline::Damaged, member + QStringLiteral(": missing from the archive"));
    case ZipProblem::TooBig:
        Decline(OfficeDecline::TooBig, member + QStringLiteral(": expands beyond the limits"));
    }
    Decline(OfficeDecline::Damaged, member);
}

// Opening the member applies the archive's size limits and its encryption check; any problem
// declines at once, so every XmlPart that exists has opened its member.
XmlPart::XmlPart(ZipArchive& zip, const QString& member) : m_member(member), m_source(zip, member)
{
    if (m_source.OpenProblem() != ZipProblem::None)
        DeclineZip(m_source.OpenProblem(), member);
}

// An empty chunk without a problem is the member's end. It is recorded rather than added, so that
// Next can tell a final premature end from one that only needs more data.
void XmlPart::Feed()
{
    const ZipProblem problem = m_source.ReadChunk(&m_chunk);
    if (problem != ZipProblem::None)
        DeclineZip(problem, m_member);
    if (m_chunk.isEmpty())
        m_sourceDone = true;
    else
        m_xml.addData(m_chunk);
}

// Loops because a premature end only means the reader has used up its input: Feed adds a chunk and
// parsing resumes where it stopped. Depth rises on each StartElement and falls on each EndElement;
// callers use it to find where an element ends.
QXmlStreamReader::TokenType XmlPart::Next()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        switch (token) {
        case QXmlStreamReader::Invalid:
            // This is the one error that more data can cure; every other error is final.
            if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (m_sourceDone) {
                    // All the data is in: an unfinished document, or nothing after the root.
                    if (m_depth == 0 && m_sawRoot)
                        return EndOfDocument();
                    Decline(OfficeDecline::Damaged, m_member + QStringLiteral(": XML cut short"));
                }
                Feed();
                continue;
            }
            // Any other XML error, such as mismatched tags, ends the reading.
            Decline(OfficeDecline::Damaged, m_member + QStringLiteral(": ") + m_xml.errorString());
        case QXmlStreamReader::DTD:
            // No document of these formats has one; internal entities could expand without end.
            Decline(OfficeDecline::Damaged,
                    m_member + QStringLiteral(": unexpected document type declaration"));
        case QXmlStreamReader::StartElement:
            m_sawRoot = true;
            // The depth is counted before the token is returned, so an element beyond the limit
            // never reaches a recursive reader: with 256, the 257th nested StartElement declines.
            if (++m_depth > MaxXmlDepth)
                Decline(OfficeDecline::TooDeep,
                        m_member + QStringLiteral(": XML nested deeper than ") +
                            QString::number(MaxXmlDepth) + QStringLiteral(" elements"));
            return token;
        case QXmlStreamReader::EndElement:
            --m_depth;
            return token;
        case QXmlStreamReader::EndDocument:
            return EndOfDocument();
        default:
            // Characters, comments, processing instructions and StartDocument pass through
            // unchanged.
            return token;
        }
    }
}

// Once m_sourceDone is set, later calls return EndDocument without reading anything more.
QXmlStreamReader::TokenType XmlPart::EndOfDocument()
{
    // The member is read to its end, where libzip checks its size and checksum.
    while (!m_sourceDone) {
        // Bytes after the root are read but not parsed; a problem found in them still declines the
        // whole part.
        const ZipProblem problem = m_source.ReadChunk(&m_chunk);
        if (problem != ZipProblem::None)
            DeclineZip(problem, m_member);
        m_sourceDone = m_chunk.isEmpty();
    }
    return QXmlStreamReader::EndDocument;
}

// The caller's element is open at the current depth, and reading goes on until an EndElement takes
// the depth below it, so nested children are skipped too: after a StartElement that made the depth
// 3, the loop stops when the depth returns to 2. The EndDocument check ends the loop when it is
// called at depth 0, which the depth can never drop below.
void XmlPart::SkipElement()
{
    const int depth = m_depth;
    while (m_depth >= depth) {
        if (Next() == QXmlStreamReader::EndDocument)
            return;
    }
}

// Same depth rule as SkipElement, collecting each Characters token on the way, so the text of
// nested elements joins in document order: <a>x<b>y</b>z</a> gives "xyz". Comments and other
// tokens add nothing.
QString XmlPart::ElementText()
{
    QString text;
    const int depth = m_depth;
    while (m_depth >= depth) {
        const QXmlStreamReader::TokenType token = Next();
        if (token == QXmlStreamReader::Characters)
            text += m_xml.text();
        else if (token == QXmlStreamReader::EndDocument)
            break;
    }
    return text;
}

namespace {

// Greedy subtraction over the table, largest value first; the subtractive pairs give the usual
// forms. Example: 1994 takes m, cm, xc and iv to make "mcmxciv". Beyond 3999 the m simply repeats,
// so 5000 is five m's.
QString Roman(int value, bool upper)
{
    static const std::array<std::pair<int, const char*>, 13> table{{{1000, "m"},
                                                                    {900, "cm"},
                                                                    {500, "d"},
                                                                    {400, "cd"},
                                                                    {100, "c"},
                                                                    {90, "xc"},
                                                                    {50, "l"},
                                                                    {40, "xl"},
                                                                    {10, "x"},
                                                                    {9, "ix"},
                                                                    {5, "v"},
                                                                    {4, "iv"},
                                                                    {1, "i"}}};
    if (value <= 0 || value > 39999)
        Decline(OfficeDecline::Unsupported,
                QStringLiteral("list number %1 in roman numerals").arg(value));
    QString text;
    for (const auto& [step, letters] : table) {
        while (value >= step) {
            text += QLatin1StringView(letters);
            value -= step;
        }
    }
    return upper ? text.toUpper() : text;
}

// Two schemes. Sync repeats one letter: 28 gives 27/26+1 = 2 copies of letter 27%26 = 1, so "bb".
// Otherwise the value is written in bijective base 26 from the last letter: 28 becomes 27, giving
// 'b', then 27/26 = 1 becomes 0, giving 'a', so "ab". 26 gives "z" and 27 gives "aa".
QString Letters(int value, bool upper, bool sync)
{
    // At this bound a synced label is 3847 letters long.
    if (value <= 0 || value > 100000)
        Decline(OfficeDecline::Unsupported, QStringLiteral("list number %1 in letters").arg(value));
    const char16_t base = upper ? u'A' : u'a';
    if (sync)
        return QString((value - 1) / 26 + 1, QChar(char16_t(base + (value - 1) % 26)));
    QString text;
    while (value > 0) {
        --value;
        text.prepend(QChar(char16_t(base + value % 26)));
        value /= 26;
    }
    return text;
}

} // namespace

// Styles that can write the value return from their case. Chicago and Circled break out of the
// switch for values they cannot write and reach the Unsupported decline at the end.
QString FormatNumber(int value, NumberStyle style)
{
    switch (style) {
    case NumberStyle::None:
    case NumberStyle::Bullet:
        return QString();
    case NumberStyle::Decimal:
        return QString::number(value);
    case NumberStyle::DecimalZero:
        // Only 0 to 9 get a leading zero: 7 gives "07", while 10 and -3 are written plainly.
        return value >= 0 && value < 10 ? QStringLiteral("0") + QString::number(value)
                                        : QString::number(value);
    case NumberStyle::LowerRoman:
        return Roman(value, false);
    case NumberStyle::UpperRoman:
        return Roman(value, true);
    case NumberStyle::LowerLetter:
        return Letters(value, false, false);
    case NumberStyle::UpperLetter:
        return Letters(value, true, false);
    case NumberStyle::LowerLetterSync:
        return Letters(value, false, true);
    case NumberStyle::UpperLetterSync:
        return Letters(value, true, true);
    case NumberStyle::Chicago: {
        static const char16_t marks[] = {u'*', u'\u2020', u'\u2021', u'\u00A7'};
        if (value <= 0 || value > 4000)
            break;
        // Cycles through four marks, adding one copy per round: 5 gives (4/4)+1 = 2 copies of
        // marks[0], "**", and 7 gives two copies of marks[2].
        return QString((value - 1) / 4 + 1, QChar(marks[(value - 1) % 4]));
    }
    case NumberStyle::Circled:
        // The circled numbers one to twenty are consecutive code points from U+2460, so 3 gives
        // U+2462.
        if (value >= 1 && value <= 20)
            return QString(QChar(char16_t(0x2460 + value - 1)));
        break;
    }
    Decline(OfficeDecline::Unsupported, QStringLiteral("list number %1 in this format").arg(value));
}

QChar BulletForLevel(int level)
{
    static const char16_t bullets[] = {u'\u2022', u'\u25E6', u'\u25AA'};
    // Negative levels count as level 0, and deeper levels cycle, so level 3 gets the same bullet
    // as level 0.
    return QChar(bullets[(level < 0 ? 0 : level) % 3]);
}

// Four spaces per level, then the bullet, the number or a blank, then one space. Example: level 1,
// counted, visible and numbered "a)" gives eight spaces, "a)" and a space. An uncounted paragraph
// keeps the indentation and has two spaces where the label would be.
QString LabelText(const ListLabel& label)
{
    // Outline numbers get no indentation, and an empty number gives no label at all, not even the
    // space.
    if (label.outline)
        return label.number.isEmpty() ? QString() : label.number + u' ';
    QString text(4 * (label.level + 1), u' ');
    if (label.bullet)
        text += label.counted && label.visible ? BulletForLevel(label.level) : QChar(u' ');
    else if (label.counted && (label.visible || !label.number.isEmpty()))
        text += label.number;
    else
        text += QStringLiteral("  ");
    text += u' ';
    return text;
}

} // namespace kovra::office
