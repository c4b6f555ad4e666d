/*
 * Words the messages for refused option values, and moves option values between the shared record
 * and the option-bar fields. CurrentOptions gathers colours, media and addresses from the record
 * and the typed values from the view; ApplyOptions writes the same split back and then refreshes
 * the colour sample. A problem message joins an origin (an options-file line or a window caption)
 * with the fault's text for that entry. The entry is read from the loaded language, and the
 * English from EnglishChecks or Captions is used when the language's text is blank.
 */
#include "commands/option_commands.h"

#include "core/shared_state.h"
#include "core/view.h"
#include "project/options_file.h"

#include <QDir>
#include <array>

namespace kovra {

namespace {

// English texts of the entries, for a language file written before they existed.
struct CheckText
{
    int entry;
    const char* english;
};

// Eleven rows, one for each OptionCheckEntry from 148 to 158; OptionCheckText finds a row by a
// linear scan.
constexpr std::array<CheckText, 11> EnglishChecks{{
    {OptionCheckEntry::LinesPerPage,
     "\"%1\" is not a number of lines per page: a whole number from 1 to 100000 is needed."},
    {OptionCheckEntry::FontSize,
     "\"%1\" is not a font size: a number of pixels above 0 and up to 1000 is needed."},
    {OptionCheckEntry::PageWidth,
     "\"%1\" is not a page width: a percentage from 1 to 100, such as 80 or 80%, is needed."},
    {OptionCheckEntry::Alignment,
     "\"%1\" is not an alignment: Original, Left, Right, Center or Justify is needed."},
    {OptionCheckEntry::FileName, "\"%1\" is not the name of a file in the program folder: it may "
                                 "name no folder and hold no colon or control characters."},
    {OptionCheckEntry::MailAddress, "\"%1\" is not a mail address: an address such as "
                                    "name@example.org, without blanks, quotes or angle brackets, "
                                    "is needed."},
    {OptionCheckEntry::WebAddress,
     "\"%1\" is not a web address: an http, https or ftp address, or one without a scheme, "
     "without blanks, quotes or angle brackets, is needed."},
    {OptionCheckEntry::Color, "\"%1\" is not a colour: the form #RRGGBB is needed."},
    {OptionCheckEntry::FileLineOrigin, "line %1 of the options file \"%2\""},
    {OptionCheckEntry::KeptAsTheyWere, "These options were kept as they were."},
    {OptionCheckEntry::NothingPublished, "Nothing was published."},
}};

// Maps each fault to the check entry that words it. The return after the switch gives FileName for
// a value none of the cases matches.
int FaultEntry(OptionFault fault)
{
    switch (fault) {
    case OptionFault::NotAColor:
        return OptionCheckEntry::Color;
    case OptionFault::NotAnAlignment:
        return OptionCheckEntry::Alignment;
    case OptionFault::NotLinesPerPage:
        return OptionCheckEntry::LinesPerPage;
    case OptionFault::NotAFontSize:
        return OptionCheckEntry::FontSize;
    case OptionFault::NotAPageWidth:
        return OptionCheckEntry::PageWidth;
    case OptionFault::NotAFileName:
        return OptionCheckEntry::FileName;
    case OptionFault::NotAMailAddress:
        return OptionCheckEntry::MailAddress;
    case OptionFault::NotAWebAddress:
        return OptionCheckEntry::WebAddress;
    }
    return OptionCheckEntry::FileName;
}

// The caption of the field, button or frame that holds each option in the window, and its
// English words for a language file that lacks it.
struct Caption
{
    OptionKey key;
    int entry;
    const char* english;
};

// Twelve rows, each naming the language-file entry that captions an option in the window;
// WindowOrigin scans them by key.
constexpr std::array<Caption, 12> Captions{{
    {OptionKey::Title, 1, "HTML Title"},
    {OptionKey::TextColor, 34, "Text Colour"},
    {OptionKey::BackColor, 28, "Background Colour"},
    {OptionKey::BackImage, 26, "Background Image"},
    {OptionKey::Alignment, 4, "Align"},
    {OptionKey::LinesPerPage, 5, "Lines/Page"},
    {OptionKey::FontSize, 6, "Font Size"},
    {OptionKey::PageWidth, 35, "Page Width"},
    {OptionKey::BottomText, 7, "Bottom Text"},
    {OptionKey::Sound, 104, "Background Sound"},
    {OptionKey::BottomMail, 43, "E-mail Address"},
    {OptionKey::BottomLink, 44, "Web Address"},
}};

// A value shown inside a message: control characters would break the message's own lines.
QString Shown(const QString& value)
{
    QString shown;
    shown.reserve(value.size());
    for (const QChar c : value)
        shown += c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
                         c.category() == QChar::Separator_Paragraph
                     ? QChar(u'\uFFFD')
                     : c;
    return shown;
}

void SetIfChanged(View& view, OptionField field, const QString& text)
{
    // The field is written only when its text differs from what is read back.
    if (view.OptionText(field) != text)
        view.SetOptionText(field, text);
}

} // namespace

QString OptionCheckText(const SharedState& state, int entry)
{
    // A text that is empty or only blanks counts as lacking; an entry missing from EnglishChecks
    // yields an empty string.
    const QString& text = state.messages.at(entry);
    if (!text.trimmed().isEmpty())
        return text;
    for (const CheckText& row : EnglishChecks) {
        if (row.entry == entry)
            return QString::fromUtf8(row.english);
    }
    return {};
}

// The record and the view each own part of the options, so neither alone gives the whole set.
PublishingOptions CurrentOptions(const SharedState& state, const View& view)
{
    PublishingOptions options;
    options.title = view.OptionText(OptionField::Title);
    options.textColor = state.foreColor;
    options.backColor = state.backColor;
    options.backImage = state.backImagePath;
    options.alignment = view.OptionText(OptionField::Alignment);
    options.linesPerPage = view.OptionText(OptionField::Lines);
    options.fontSize = view.OptionText(OptionField::Font);
    options.pageWidth = view.OptionText(OptionField::PageWidth);
    options.bottomText = view.OptionText(OptionField::BottomText);
    options.sound = state.soundPath;
    options.bottomMail = state.bottomMail;
    options.bottomLink = state.bottomLink;
    return options;
}

// The colours in the record are set before ShowSampleColors at the end reads them.
void ApplyOptions(SharedState& state, View& view, const PublishingOptions& options)
{
    SetIfChanged(view, OptionField::Title, options.title);
    state.foreColor = options.textColor;
    state.backColor = options.backColor;
    state.backImagePath = options.backImage;
    SetIfChanged(view, OptionField::Alignment, options.alignment);
    SetIfChanged(view, OptionField::Lines, options.linesPerPage);
    SetIfChanged(view, OptionField::Font, options.fontSize);
    SetIfChanged(view, OptionField::PageWidth, options.pageWidth);
    SetIfChanged(view, OptionField::BottomText, options.bottomText);
    state.soundPath = options.sound;
    state.bottomMail = options.bottomMail;
    state.bottomLink = options.bottomLink;
    ShowSampleColors(state, view);
}

void ShowSampleColors(const SharedState& state, View& view)
{
    view.SetSampleColors(state.foreColor, state.backColor);
}

QString OptionsFileOrigin(const SharedState& state, OptionKey key, const QString& optionsPath)
{
    return OptionCheckText(state, OptionCheckEntry::FileLineOrigin)
        .arg(QString::number(OptionsFileLine(key)), QDir::toNativeSeparators(optionsPath));
}

// Trailing colons are stripped together with the blanks around them, so "Font Size : :" becomes
// "Font Size". A key with no row gives an empty origin, and the message then states only the
// fault.
QString WindowOrigin(const SharedState& state, OptionKey key)
{
    for (const Caption& row : Captions) {
        if (row.key != key)
            continue;
        QString caption = state.messages.at(row.entry).trimmed();
        while (caption.endsWith(u':'))
            caption = caption.chopped(1).trimmed();
        return caption.isEmpty() ? QString::fromUtf8(row.english) : caption;
    }
    return {};
}

QString OptionProblemMessage(const SharedState& state, const OptionProblem& problem,
                             const QString& origin)
{
    // The refused value passes through Shown before it is put in place of %1, so its control
    // characters cannot split the message's lines.
    const QString what =
        OptionCheckText(state, FaultEntry(problem.fault)).arg(Shown(problem.value));
    return origin.isEmpty() ? what : origin + QStringLiteral(": ") + what;
}

// The lines are joined by newlines, one for each problem in the given order; an empty list gives
// an empty string.
QString OptionProblemsMessage(const SharedState& state, const QList<OptionProblem>& problems,
                              const std::function<QString(OptionKey)>& originOf)
{
    QStringList lines;
    for (const OptionProblem& problem : problems)
        lines << OptionProblemMessage(state, problem, originOf(problem.key));
    return lines.join(u'\n');
}

} // namespace kovra
