#include "import/title.h"

#include "core/view.h"
#include "import/editor_text.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>

namespace kovra {

namespace {

bool IsTitleCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
           (u >= u'a' && u <= u'z');
}

} // namespace

QString KeepTitleCharacters(const QString& line)
{
    QString kept;
    kept.reserve(line.size());
    for (const QChar c : line) {
        if (IsTitleCharacter(c))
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
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result;
}

QString LimitTitleLength(const QString& title)
{
    if (title.size() <= MaxDerivedTitleLength)
        return title;
    // A title so long is a first paragraph, not a heading: keep its beginning up to the last
    // word that fits, so that the title still names a folder and files.
    QString cut = title.left(MaxDerivedTitleLength);
    const qsizetype space = cut.lastIndexOf(u' ');
    if (space >= MaxDerivedTitleLength / 2)
        cut.truncate(space);
    while (cut.endsWith(u' '))
        cut.chop(1);
    return cut;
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
        if (!line.trimmed().isEmpty()) {
            // Only the beginning of a long line can become the title: one character more than
            // fits tells LimitTitleLength to cut, without copying a line of megabytes.
            QString kept;
            for (const QChar c : line) {
                if (!IsTitleCharacter(c))
                    continue;
                kept += c;
                if (kept.size() > MaxDerivedTitleLength)
                    break;
            }
            return ProperCase(LimitTitleLength(kept));
        }
        start = end + 1;
        if (start < n && text[end] == u'\r' && text[start] == u'\n')
            ++start;
    }
    return QString();
}

QString TitleFromFileName(const QString& path)
{
    const QString name = QFileInfo(path).completeBaseName();
    QString words;
    words.reserve(name.size());
    for (const QChar c : name) {
        if (IsTitleCharacter(c) && c != u' ')
            words += c;
        else if (!words.isEmpty() && !words.endsWith(u' '))
            words += u' ';
    }
    const QString title = ProperCase(LimitTitleLength(words.trimmed()));
    return title.isEmpty() ? QString::fromUtf16(FallbackTitle) : title;
}

QString DocumentTitle(const QString& text, const QString& path)
{
    // A first line of words in other scripts leaves only the blanks between them.
    const QString title = TitleFromText(text);
    return title.trimmed().isEmpty() ? TitleFromFileName(path) : title;
}

} // namespace kovra
