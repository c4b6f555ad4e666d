/*
 * Turns the first non-blank line of the editor's scratch file into the document title and names
 * the project after it. TitleFromText picks the line, and KeepTitleCharacters and ProperCase clean
 * it. TakeTitleFromText shows the result in the title field and then sets or clears the three
 * project names together.
 */
#include "import/title.h"

#include "core/shared_state.h"
#include "core/view.h"
#include "import/editor_text.h"
#include "platform/program_folder.h"

#include <QFile>

namespace kovra {

QString KeepTitleCharacters(const QString& line)
{
    QString kept;
    kept.reserve(line.size());
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        // Only ASCII letters, digits and spaces pass, so "Café 2!" keeps "Caf 2".
        if (u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
            (u >= u'a' && u <= u'z'))
            kept += c;
    }
    return kept;
}

QString ProperCase(const QString& text)
{
    QString result = text;
    bool wordStart = true;
    for (QChar& c : result) {
        if (c == u' ') {
            wordStart = true;
            continue;
        }
        // A digit also uses up the word start: "2nd place" becomes "2nd Place".
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

QString TitleFromText(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = QStringView(text).sliced(start, end - start);
        // The line is filtered only after it is chosen, so a first line of only punctuation gives
        // an empty title rather than falling through to the next line.
        if (!line.trimmed().isEmpty())
            return ProperCase(KeepTitleCharacters(line.toString()));
        start = end + 1;
        // CR LF counts as one break, while a lone CR or LF counts as one break each.
        if (start < n && text[end] == u'\r' && text[start] == u'\n')
            ++start;
    }
    return QString();
}

void TakeTitleFromText(SharedState& state, View& view)
{
    QString text;
    QFile scratch(ScratchFilePath(state.programFolder));
    if (scratch.open(QIODevice::ReadOnly))
        text = EditorTextFromBytes(scratch.readAll());
    // The scratch file holds what the editor was given, so the title is taken from the same
    // characters the user sees.
    const QString title = TitleFromText(text);
    view.SetOptionText(OptionField::Title, title);
    if (title.isEmpty()) {
        // No line with a character in it: nothing to name the project after.
        state.projectName.clear();
        state.projectPath.clear();
        state.projectFileName.clear();
        return;
    }
    // Leading and trailing spaces survive the filtering, so " my trip" becomes "_My_Trip" and
    // "_My_Trip.prj".
    state.projectName = QString(title).replace(u' ', u'_');
    state.projectPath = state.projectName + QStringLiteral(".prj");
    state.projectFileName = state.projectPath;
}

} // namespace kovra
