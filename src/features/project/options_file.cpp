/*
 * Converts publishing options to and from the lines of a project's options file. The Lines table
 * places each option on its line. Writing walks that table in order: a colour becomes three
 * component lines, and every other option becomes its OptionTextsOf text flattened to one line.
 * Reading turns each line that is present into a text for SetOptions, and rebuilds colours as hex.
 */
#include "project/options_file.h"

#include "project/project_files.h"

#include <array>

namespace kovra {

namespace {

// Where each option stands in the file; colours take three lines from the one given here.
struct OptionLine
{
    OptionKey key;
    int line;
};

constexpr std::array<OptionLine, 12> Lines{{
    {OptionKey::Title, 1},
    {OptionKey::TextColor, 2},
    {OptionKey::BackColor, 5},
    {OptionKey::BackImage, 8},
    {OptionKey::Alignment, 9},
    {OptionKey::LinesPerPage, 10},
    {OptionKey::FontSize, 11},
    {OptionKey::PageWidth, 12},
    {OptionKey::BottomText, 13},
    {OptionKey::Sound, 14},
    {OptionKey::BottomMail, 15},
    {OptionKey::BottomLink, 16},
}};

bool IsColor(OptionKey key)
{
    return key == OptionKey::TextColor || key == OptionKey::BackColor;
}

Rgb ColorOf(const PublishingOptions& options, OptionKey key)
{
    return key == OptionKey::TextColor ? options.textColor : options.backColor;
}

} // namespace

int OptionsFileLine(OptionKey key)
{
    for (const OptionLine& row : Lines) {
        if (row.key == key)
            return row.line;
    }
    // File lines start at 1, so 0 marks a key the table lacks.
    return 0;
}

QStringList OptionsFileLines(const PublishingOptions& options)
{
    QStringList lines;
    lines.reserve(OptionLineCount);
    const OptionTexts texts = OptionTextsOf(options);
    for (const OptionLine& row : Lines) {
        // Colours are written from options directly, not from their hex texts.
        if (IsColor(row.key)) {
            const Rgb color = ColorOf(options, row.key);
            lines << ColorLine(RedOf(color)) << ColorLine(GreenOf(color))
                  << ColorLine(BlueOf(color));
            continue;
        }
        for (const auto& [key, text] : texts) {
            if (key == row.key)
                lines << SingleLine(text);
        }
    }
    return lines;
}

OptionTexts OptionTextsFromFileLines(const QStringList& lines, const PublishingOptions& current)
{
    const auto has = [&lines](int lineNumber) { return lines.size() >= lineNumber; };
    OptionTexts texts;
    for (const OptionLine& row : Lines) {
        if (!has(row.line))
            continue;
        const QString& first = lines.at(row.line - 1);
        if (!IsColor(row.key)) {
            texts.append({row.key, first});
            continue;
        }
        // A file that ends inside a colour keeps the components it lacks.
        const Rgb was = ColorOf(current, row.key);
        const int red = ColorComponentFromLine(first);
        const int green =
            has(row.line + 1) ? ColorComponentFromLine(lines.at(row.line)) : GreenOf(was);
        const int blue =
            has(row.line + 2) ? ColorComponentFromLine(lines.at(row.line + 1)) : BlueOf(was);
        // Colours are handed back as "#RRGGBB" text, the form SetOptions takes.
        texts.append({row.key, ColorToHex(ToRgb(red, green, blue))});
    }
    return texts;
}

} // namespace kovra
