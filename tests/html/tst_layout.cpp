/*
 * Checks page layout. LinesPerPage reads the lines-per-page option. LayOutPages removes whole-line
 * page markers, measures each closed line in estimated screen lines, inserts a <newpage> line
 * wherever the running estimate wraps past a page, and trims outer spaces. LayOutDocument applies
 * this to a SharedState and a view. Fixed tables pin the counting rules, and random texts are
 * compared with LiteralLayout, a slow reference that inserts markers straight into the string.
 */
#include "commands/publish_commands.h"
#include "core/shared_state.h"
#include "html/layout.h"
#include "support/fake_view.h"

#include <QRandomGenerator>
#include <QTest>

using namespace kovra;

namespace {

const QString CRLF = QStringLiteral("\r\n");
// A whole-line marker as inserted: the marker word followed by its own CR LF.
const QString MarkerLine = QStringLiteral("<newpage>\r\n");

// Ends the last line with a break too unless finalBreak is false, because text after the last
// break is never measured.
QString Lines(const QStringList& lines, bool finalBreak = true)
{
    return lines.join(CRLF) + (finalBreak ? CRLF : QString());
}

// Numbered short lines, each measuring one estimated line.
QString ShortLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    return Lines(lines);
}

// Layout done the slow, literal way: insert the marker into the text and search on from the
// CR of the line that ended the page. The linear implementation must give the same text.
QString LiteralLayout(QString t, int linesPerPage, long long* estimate, int* markers)
{
    // estimated is the running count of screen lines, and previous is its remainder modulo
    // linesPerPage after the prior line. A marker is inserted when the remainder falls, which is
    // when the count crosses into a new page.
    long long estimated = 0;
    long long previous = 0;
    qsizetype search = 0;
    qsizetype measureStart = 0;
    *markers = 0;
    while (true) {
        const qsizetype p = t.indexOf(CRLF, search);
        if (p < 0)
            break;
        // Searching on from the LF of this break means a marker line just inserted is found next
        // and measured as a line of its own.
        search = p + 1;
        // measureStart is 0 for the first line and the previous CR after that. So a first line of
        // n characters measures n + 1, and a later one n + 3.
        const qsizetype m = p - measureStart + 1;
        // Each started block of 80 counts one line, over 80 adding one: 81 counts 2, and 160
        // counts 160/80 + 1 = 3.
        estimated += m > 80 ? m / 80 + 1 : 1;
        const long long r = estimated % linesPerPage;
        // Only a falling remainder ends a page. A jump of a whole page or more can leave the
        // remainder equal or higher, and then no marker is added.
        if (r < previous) {
            t.insert(p + 2, MarkerLine);
            ++*markers;
        }
        previous = r;
        measureStart = p;
    }
    *estimate = estimated;
    // Only spaces are trimmed, and only after measuring, so leading spaces still add to the first
    // line's length.
    qsizetype begin = 0, end = t.size();
    while (begin < end && t[begin] == u' ')
        ++begin;
    while (end > begin && t[end - 1] == u' ')
        --end;
    return t.mid(begin, end - begin);
}

QString RandomText(QRandomGenerator& random)
{
    QStringList lines;
    // Up to 119 lines. About one in four is 70 to 249 characters long, so it counts several times.
    // About one character in six is a space. A final break and two leading spaces are each added
    // at random.
    const int count = random.bounded(0, 120);
    for (int i = 0; i < count; ++i) {
        QString line;
        const int length =
            random.bounded(0, 4) == 0 ? random.bounded(70, 250) : random.bounded(0, 60);
        for (int k = 0; k < length; ++k)
            line.append(QChar(random.bounded(0, 6) == 0 ? u' ' : u'a' + random.bounded(0, 26)));
        lines.append(line);
    }
    QString text = lines.join(CRLF);
    if (random.bounded(0, 2) == 0)
        text += CRLF;
    if (random.bounded(0, 3) == 0)
        text.prepend(QStringLiteral("  "));
    return text;
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesPerPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("plain") << "40" << 40;
        QTest::newRow("leading blanks, trailing words") << "  25 lines" << 25;
        // Fractions round half to even, so 2.5 gives 2 and 3.5 gives 4. Text that does not start
        // with a number gives 0.
        QTest::newRow("half to even, down") << "2.5" << 2;
        QTest::newRow("half to even, up") << "3.5" << 4;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void linesPerPage()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QCOMPARE(LinesPerPage(text), lines);
    }

    void layOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("pageCount");
        // Each row gives the text, the lines option, the laid-out text, the marker count and the
        // estimated line count.
        QTest::addColumn<long long>("estimate");

        QTest::newRow("empty text") << ""
                                    << "40"
                                    << "" << 0 << 0LL;
        QTest::newRow("no line break") << "one long line without end"
                                       << "1"
                                       << "one long line without end" << 0 << 0LL;
        QTest::newRow("one line per page: never a marker")
            << ShortLines(5) << "1" << ShortLines(5) << 0 << 5LL;
        // Lines 1 and 2 fill page 0; then every text line is followed by a marker, and each
        // marker line counts as a line of its own.
        QTest::newRow("two lines per page")
            << Lines({"a", "b", "c", "d"}) << "2"
            << Lines({"a", "b", "<newpage>", "c", "<newpage>", "d", "<newpage>"}) << 3 << 7LL;
        // c is never measured, so no marker follows it; the estimate 3 is a, b and the marker
        // line.
        QTest::newRow("text after the last line break never ends a page")
            << Lines({"a", "b", "c"}, false) << "2" << Lines({"a", "b", "<newpage>", "c"}, false)
            << 1 << 3LL;
        // Second line of 78 characters measures 81 and counts twice: 1 + 2 = 3, remainder 0
        // with three lines per page falls from 1.
        QTest::newRow("later line of 78 counts 2")
            << Lines({"x", QString(78, u'y'), "z"}) << "3"
            << Lines({"x", QString(78, u'y'), "<newpage>", "z"}) << 1 << 5LL;
        QTest::newRow("later line of 77 counts 1")
            << Lines({"x", QString(77, u'y'), "z"}) << "4" << Lines({"x", QString(77, u'y'), "z"})
            << 0 << 3LL;
        // A first line measures its length plus one: 80 gives 81 and counts 2, 79 gives 80 and
        // counts 1, and z adds 1 more.
        QTest::newRow("first line of 80 counts 2") << Lines({QString(80, u'y'), "z"}) << "40"
                                                   << Lines({QString(80, u'y'), "z"}) << 0 << 3LL;
        QTest::newRow("first line of 79 counts 1") << Lines({QString(79, u'y'), "z"}) << "40"
                                                   << Lines({QString(79, u'y'), "z"}) << 0 << 2LL;
        // The later line measures 160, and 160/80 + 1 = 3; with 1 for x that makes 4.
        QTest::newRow("later line of 157 counts 3") << Lines({"x", QString(157, u'y')}) << "40"
                                                    << Lines({"x", QString(157, u'y')}) << 0 << 4LL;
        // A long line that lifts the estimate past a whole page does not end a page when the
        // remainder does not fall.
        QTest::newRow("long line may skip a boundary")
            << Lines({"x", QString(400, u'y')}) << "3" << Lines({"x", QString(400, u'y')}) << 0
            << 7LL;

        // Only whole lines equal to <newpage> are removed before layout. The marker elsewhere on a
        // line is kept, and matching is case-sensitive.
        QTest::newRow("old marker lines removed")
            << Lines({"a", "<newpage>", "b"}) << "40" << Lines({"a", "b"}) << 0 << 2LL;
        QTest::newRow("marker inside a line kept")
            << Lines({"a<newpage>b", "c"}) << "40" << Lines({"a<newpage>b", "c"}) << 0 << 2LL;
        QTest::newRow("marker at the very end kept")
            << QStringLiteral("a\r\nb<newpage>") << "40" << QStringLiteral("a\r\nb<newpage>") << 0
            << 1LL;
        QTest::newRow("marker typed at a line end kept, lines stay apart")
            << Lines({"a<newpage>", "b"}) << "40" << Lines({"a<newpage>", "b"}) << 0 << 2LL;
        QTest::newRow("marker typed in upper case is text")
            << Lines({"a", "<NEWPAGE>", "b"}) << "40" << Lines({"a", "<NEWPAGE>", "b"}) << 0 << 3LL;

        // Only spaces at the very start and end of the whole text are trimmed. Spaces inside, or
        // before the final CR LF, stay.
        QTest::newRow("outer spaces trimmed, inner kept")
            << QStringLiteral("   a  \r\n  b   ") << "40" << QStringLiteral("a  \r\n  b") << 0
            << 1LL;
        QTest::newRow("spaces before the final line break stay")
            << QStringLiteral("a  \r\n") << "40" << QStringLiteral("a  \r\n") << 0 << 1LL;
        QTest::newRow("only spaces") << "     "
                                     << "40"
                                     << "" << 0 << 0LL;
    }
    void layOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        QFETCH(int, pageCount);
        QFETCH(long long, estimate);
        const LayoutResult result = LayOutPages(text, lines);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.pageCount, pageCount);
        QCOMPARE(result.estimatedLines, estimate);
        QVERIFY(result.linesPerPageValid);
        // The status shows pages, which is one more than the marker count.
        QCOMPARE(result.totalStatus, QStringLiteral("Total Page :  %1").arg(pageCount + 1));
    }

    void fortyLinesPerPage()
    {
        const LayoutResult result = LayOutPages(ShortLines(130), QStringLiteral("40"));
        QCOMPARE(result.pageCount, 3);
        QCOMPARE(result.totalStatus, QStringLiteral("Total Page :  4"));
        const QStringList lines = result.text.split(CRLF);
        // Page 0 holds 40 text lines, every later page 39: the marker lines count too.
        QCOMPARE(lines.indexOf(QStringLiteral("<newpage>")), 40);
        QCOMPARE(lines.at(39), QStringLiteral("line 40"));
        QCOMPARE(lines.at(79), QStringLiteral("line 79"));
        QCOMPARE(lines.at(80), QStringLiteral("<newpage>"));
        QCOMPARE(lines.at(119), QStringLiteral("line 118"));
        QCOMPARE(lines.at(120), QStringLiteral("<newpage>"));
        // 130 text lines plus 3 marker lines, each counting one, give 133.
        QCOMPARE(result.estimatedLines, 133LL);
    }

    void sameAsLiteralInsertion()
    {
        // A fixed seed keeps the 400 random rounds the same on every run. Lines per page range
        // from 1 to 11.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 400; ++round) {
            const QString text = RandomText(random);
            const int lines = random.bounded(1, 12);
            long long estimate = 0;
            int markers = 0;
            const QString expected = LiteralLayout(text, lines, &estimate, &markers);
            const LayoutResult result = LayOutPages(text, QString::number(lines));
            QCOMPARE(result.text, expected);
            // The reference's marker count must equal pageCount.
            QCOMPARE(result.pageCount, markers);
            QCOMPARE(result.estimatedLines, estimate);
        }
    }

    // Spaces at the start of the text are measured in the first pass and trimmed away after it,
    // so only texts that start without one lay out to the very same result again.
    void relayoutIsIdempotent()
    {
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            QString text = RandomText(random);
            while (text.startsWith(u' '))
                text.remove(0, 1);
            const QString lines = QString::number(random.bounded(1, 12));
            const LayoutResult once = LayOutPages(text, lines);
            // The second pass removes the first pass's markers before measuring, so the same
            // markers come back.
            const LayoutResult twice = LayOutPages(once.text, lines);
            QCOMPARE(twice.text, once.text);
            QCOMPARE(twice.pageCount, once.pageCount);
            QCOMPARE(twice.estimatedLines, once.estimatedLines);
        }
    }

    void invalidLinesPerPage_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::newRow("empty") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("rounds to zero") << "0.5";
        QTest::newRow("negative") << "-3";
        QTest::newRow("not a number") << "many";
    }
    void invalidLinesPerPage()
    {
        QFETCH(QString, lines);
        // With an unusable option the text is still cleaned: the leading space goes and the
        // whole-line marker is removed. The inline marker stays, and no marker is added.
        const QString text = QStringLiteral(" a\r\n<newpage>\r\nb\r\nc<newpage>d\r\n");
        const LayoutResult result = LayOutPages(text, lines);
        QVERIFY(!result.linesPerPageValid);
        QCOMPARE(result.text, QStringLiteral("a\r\nb\r\nc<newpage>d\r\n"));
        QCOMPARE(result.pageCount, 0);
        QCOMPARE(result.estimatedLines, 0LL);
        QCOMPARE(result.totalStatus, QStringLiteral("Total Page :  1"));
    }

    // Beyond the 16-bit counts: 40 000 short lines at two lines per page give 39 999 markers
    // and an estimate of 79 999.
    void beyondSixteenBitCounts()
    {
        const int count = 40000;
        const LayoutResult result = LayOutPages(ShortLines(count), QStringLiteral("2"));
        // As with two lines per page above, every line after the second gets a marker, the last
        // included, and each marker line adds 1 to the estimate.
        QCOMPARE(result.pageCount, count - 1);
        QCOMPARE(result.estimatedLines, 2LL * count - 1);
        QCOMPARE(result.totalStatus, QStringLiteral("Total Page :  40000"));
        QCOMPARE(result.text.count(QStringLiteral("<newpage>")), count - 1);
        QVERIFY(result.text.startsWith(
            QStringLiteral("line 1\r\nline 2\r\n<newpage>\r\nline 3\r\n<newpage>")));
        QVERIFY(result.text.endsWith(
            QStringLiteral("line 39999\r\n<newpage>\r\nline 40000\r\n<newpage>\r\n")));
        // Laid out again, the old markers go first: the same result.
        QCOMPARE(LayOutPages(result.text, QStringLiteral("2")).text, result.text);
    }

    void layOutDocument()
    {
        SharedState state;
        // pageCount starts wrong to show that LayOutDocument overwrites it.
        state.pageCount = 99;
        test::FakeView view;
        view.text = ShortLines(4);
        view.options[OptionField::Lines] = QStringLiteral("2");
        view.status[StatusField::Progress] = QStringLiteral("before");
        // Reads the text and the lines option from the view. Writes the laid-out text and the
        // totals status back to the view, and stores the page count and estimate in the state.
        LayOutDocument(state, view);
        QCOMPARE(view.text, Lines({"line 1", "line 2", "<newpage>", "line 3", "<newpage>", "line 4",
                                   "<newpage>"}));
        QCOMPARE(state.pageCount, 3);
        QCOMPARE(state.estimatedLines, 7LL);
        QCOMPARE(view.status[StatusField::Totals], QStringLiteral("Total Page :  4"));
        QCOMPARE(view.status[StatusField::Progress],
                 QStringLiteral("before")); // the command shows its own notice
    }

    void layOutDocumentWithUnusableLines()
    {
        SharedState state;
        state.pageCount = 5;
        state.estimatedLines = 12;
        // The notice for an unusable lines option is built from this message, with its trailing
        // colon replaced by ≥ 1.
        state.messages.set(5, QStringLiteral("Lines x page:"));
        test::FakeView view;
        view.text = Lines({"a", "<newpage>", "b"});
        view.options[OptionField::Lines] = QStringLiteral("none");
        // Old markers are still removed and both counts reset to zero, and the Progress status
        // gets the notice.
        LayOutDocument(state, view);
        QCOMPARE(view.text, Lines({"a", "b"}));
        QCOMPARE(state.pageCount, 0);
        QCOMPARE(state.estimatedLines, 0LL);
        QCOMPARE(view.status[StatusField::Totals], QStringLiteral("Total Page :  1"));
        QCOMPARE(view.status[StatusField::Progress], QStringLiteral("Lines x page \u2265 1"));
    }
};

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
