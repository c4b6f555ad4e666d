#include "options/publishing_options.h"

#include <QRegularExpression>
#include <optional>

namespace kovra {

namespace {

// A value that was taken, in its normal form, or the reason it was refused.
struct Checked
{
    QString value;
    std::optional<OptionFault> fault;
};

Checked Refused(OptionFault fault)
{
    return {QString(), fault};
}

// Control characters of both ranges and the two Unicode line breaks: none of them belongs in a
// file name or an address, and a line break would shift every later line of the options file.
bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

// Characters that would end an attribute value or a tag, or start one, wherever an address
// or a file name is written; a backslash and a backquote have no place in either.
bool BreaksOutOfAttribute(QChar c)
{
    switch (c.unicode()) {
    case u'"':
    case u'\'':
    case u'<':
    case u'>':
    case u'`':
    case u'\\':
        return true;
    default:
        return false;
    }
}

Checked CheckColor(const QString& text, Rgb& color)
{
    const std::optional<Rgb> parsed = ColorFromHex(text);
    if (!parsed)
        return Refused(OptionFault::NotAColor);
    color = *parsed;
    return {ColorToHex(*parsed), std::nullopt};
}

Checked CheckAlignment(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const QString& name : AlignmentNames()) {
        if (trimmed.compare(name, Qt::CaseInsensitive) == 0)
            return {name, std::nullopt};
    }
    return Refused(OptionFault::NotAnAlignment);
}

Checked CheckLinesPerPage(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return Refused(OptionFault::NotLinesPerPage);
    const int lines = trimmed.toInt();
    if (lines < 1 || lines > MaxLinesPerPage)
        return Refused(OptionFault::NotLinesPerPage);
    return {QString::number(lines), std::nullopt};
}

Checked CheckFontSize(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,3})?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return Refused(OptionFault::NotAFontSize);
    const double size = trimmed.toDouble();
    if (size <= 0 || size > MaxFontSize)
        return Refused(OptionFault::NotAFontSize);
    return {trimmed, std::nullopt};
}

// The page-width box keeps a "%" at the end of its text, so a width is a percentage: "80",
// "80%" and " 80 % " are all 80%.
Checked CheckPageWidth(const QString& text)
{
    static const QRegularExpression percent(
        QStringLiteral("^\\s*([0-9]{1,3}(\\.[0-9]{1,3})?)\\s*%?\\s*$"));
    const QRegularExpressionMatch match = percent.match(text);
    if (!match.hasMatch())
        return Refused(OptionFault::NotAPageWidth);
    const double width = match.captured(1).toDouble();
    if (width < 1 || width > 100)
        return Refused(OptionFault::NotAPageWidth);
    return {match.captured(1) + u'%', std::nullopt};
}

// The picture and the sound are files in the program folder, named without a folder. The pages
// refer to them by name, so a colon, which would make the name read as an address with a
// scheme, is refused too. Empty means none.
Checked CheckFileName(const QString& text)
{
    if (text.isEmpty())
        return {text, std::nullopt};
    if (text == QLatin1String(".") || text == QLatin1String("..") ||
        text.toUtf8().size() > MaxFileNameBytes)
        return Refused(OptionFault::NotAFileName);
    for (const QChar c : text) {
        if (c == u'/' || c == u'\\' || c == u':' || IsControl(c))
            return Refused(OptionFault::NotAFileName);
    }
    return {text, std::nullopt};
}

// An address has no blanks, control characters or quoting characters. A mail address may hold
// an apostrophe (o'brien@example.org is a real address); the page writers escape it like every
// attribute value.
bool PlainAddressText(const QString& text, bool apostropheAllowed = false)
{
    if (text.size() > MaxAddressLength)
        return false;
    for (const QChar c : text) {
        if (apostropheAllowed && c == u'\'')
            continue;
        if (c.isSpace() || IsControl(c) || BreaksOutOfAttribute(c))
            return false;
    }
    return true;
}

// The bottom text's mail link is written as "mailto:" and the address; an address typed with
// "mailto:" of its own loses it.
Checked CheckMailAddress(const QString& text)
{
    QString address = text.trimmed();
    while (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address = address.mid(7).trimmed();
    if (address.isEmpty())
        return {address, std::nullopt};
    const qsizetype at = address.indexOf(u'@');
    if (!PlainAddressText(address, true) || at <= 0 || at == address.size() - 1)
        return Refused(OptionFault::NotAMailAddress);
    return {address, std::nullopt};
}

// A web address is absolute with one of the schemes a bottom link has use for, or relative
// ("www.example.org", "contact.html"). A colon before the first "/", "?" or "#" always names a
// scheme, and an ampersand there could spell one as a character reference, so both are checked.
Checked CheckWebAddress(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return {address, std::nullopt};
    if (!PlainAddressText(address))
        return Refused(OptionFault::NotAWebAddress);
    static const QRegularExpression schemePart(QStringLiteral("^[^/?#]*"));
    const QString head = schemePart.match(address).captured(0);
    const qsizetype colon = head.indexOf(u':');
    if (head.left(colon < 0 ? head.size() : colon).contains(u'&'))
        return Refused(OptionFault::NotAWebAddress);
    if (colon >= 0) {
        static const QRegularExpression schemeName(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
        static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"),
                                            QStringLiteral("ftp"), QStringLiteral("ftps"),
                                            QStringLiteral("mailto")};
        const QString scheme = head.left(colon);
        if (!schemeName.match(scheme).hasMatch() || !allowed.contains(scheme.toLower()))
            return Refused(OptionFault::NotAWebAddress);
    }
    return {address, std::nullopt};
}

} // namespace

QStringList AlignmentNames()
{
    return {QStringLiteral("Original"), QStringLiteral("Left"), QStringLiteral("Right"),
            QStringLiteral("Center"), QStringLiteral("Justify")};
}

QList<OptionProblem> SetOptions(PublishingOptions& options, const OptionTexts& given)
{
    QList<OptionProblem> problems;
    bool mailGiven = false, linkGiven = false;
    for (const auto& [key, text] : given) {
        Checked checked;
        QString* field = nullptr;
        switch (key) {
        case OptionKey::Title:
            checked.value = text;
            field = &options.title;
            break;
        case OptionKey::TextColor:
            checked = CheckColor(text, options.textColor);
            break;
        case OptionKey::BackColor:
            checked = CheckColor(text, options.backColor);
            break;
        case OptionKey::BackImage:
            checked = CheckFileName(text);
            field = &options.backImage;
            break;
        case OptionKey::Alignment:
            checked = CheckAlignment(text);
            field = &options.alignment;
            break;
        case OptionKey::LinesPerPage:
            checked = CheckLinesPerPage(text);
            field = &options.linesPerPage;
            break;
        case OptionKey::FontSize:
            checked = CheckFontSize(text);
            field = &options.fontSize;
            break;
        case OptionKey::PageWidth:
            checked = CheckPageWidth(text);
            field = &options.pageWidth;
            break;
        case OptionKey::BottomText:
            checked.value = text;
            field = &options.bottomText;
            break;
        case OptionKey::Sound:
            checked = CheckFileName(text);
            field = &options.sound;
            break;
        case OptionKey::BottomMail:
            checked = CheckMailAddress(text);
            field = &options.bottomMail;
            mailGiven = mailGiven || (!checked.fault && !checked.value.isEmpty());
            break;
        case OptionKey::BottomLink:
            checked = CheckWebAddress(text);
            field = &options.bottomLink;
            linkGiven = linkGiven || (!checked.fault && !checked.value.isEmpty());
            break;
        }
        if (checked.fault) {
            problems.append({key, text, *checked.fault});
            continue;
        }
        if (field)
            *field = checked.value;
    }

    const auto givenAtAll = [&given](OptionKey key) {
        for (const auto& entry : given) {
            if (entry.first == key)
                return true;
        }
        return false;
    };
    if (mailGiven && !givenAtAll(OptionKey::BottomLink))
        options.bottomLink.clear();
    if (linkGiven && !givenAtAll(OptionKey::BottomMail))
        options.bottomMail.clear();
    return problems;
}

OptionTexts OptionTextsOf(const PublishingOptions& options)
{
    return {
        {OptionKey::Title, options.title},
        {OptionKey::TextColor, ColorToHex(options.textColor)},
        {OptionKey::BackColor, ColorToHex(options.backColor)},
        {OptionKey::BackImage, options.backImage},
        {OptionKey::Alignment, options.alignment},
        {OptionKey::LinesPerPage, options.linesPerPage},
        {OptionKey::FontSize, options.fontSize},
        {OptionKey::PageWidth, options.pageWidth},
        {OptionKey::BottomText, options.bottomText},
        {OptionKey::Sound, options.sound},
        {OptionKey::BottomMail, options.bottomMail},
        {OptionKey::BottomLink, options.bottomLink},
    };
}

QList<OptionProblem> CheckOptions(const PublishingOptions& options)
{
    PublishingOptions scratch;
    return SetOptions(scratch, OptionTextsOf(options));
}

} // namespace kovra
