// The check before publishing on any text and any lines-per-page text: every problem in the text
// stands at the "<" or "&" it is about, with the line and column a plain count gives, in the
// order of the text behind the problems with the options; every fix stays inside the text, and
// when every problem has one, the fixes together leave a text the check finds nothing in.

#include "fuzz_support.h"
#include "html/publish_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kovra::fuzz::QuietQt();
    return 0;
}

namespace {

// A file "exists" when its path has an even length: both answers come up, the same every time.
bool EvenLengthExists(const QString&, const QString& path)
{
    return path.size() % 2 == 0;
}

struct Place
{
    int line = 1;
    int column = 1;
};

// Line and column counted from the start: CR LF, CR and LF end a line; a surrogate pair is one
// column.
Place PlainCount(const QString& text, qsizetype position)
{
    Place place;
    for (qsizetype i = 0; i < position; ++i) {
        const QChar c = text[i];
        if (c == u'\n' && i > 0 && text[i - 1] == u'\r')
            continue;
        if (c == u'\r' || c == u'\n') {
            ++place.line;
            place.column = 1;
        } else if (!(c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++place.column;
        }
    }
    return place;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kovra;
    // The first line is the lines-per-page text, the rest the document.
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf(u'\n');
    CheckInput check;
    check.linesPerPage = split < 0 ? input : input.left(split);
    check.text = split < 0 ? QString() : input.mid(split + 1);
    check.title = QStringLiteral("Fuzz");
    check.backImage = QStringLiteral("bg.gif");
    check.sound = QStringLiteral("tune.mid");
    check.programFolder = QStringLiteral("/program");
    check.publicationFolder = QStringLiteral("/program/UPLOAD/fuzz");
    check.fileExists = EvenLengthExists;

    const CheckResult result = CheckBeforePublishing(check);
    const QString& text = check.text;
    fuzz::Check(result.problems.size() <= MaxListedProblems && result.unlisted >= 0,
                "at most MaxListedProblems listed, the rest counted");
    qsizetype previous = -1;
    for (const CheckProblem& problem : result.problems) {
        fuzz::Check(problem.position >= previous, "problems in the order of the text");
        previous = problem.position;
        fuzz::Check(problem.entry >= CheckEntry::UnclosedElement &&
                        problem.entry < CheckEntry::Unlisted,
                    "a message of the check");
        for (const TextEdit& edit : problem.fix.edits)
            fuzz::Check(edit.position >= 0 && edit.length >= 0 && edit.position <= text.size() &&
                            edit.length <= text.size() - edit.position,
                        "every edit inside the text");
        if (problem.position < 0) {
            fuzz::Check(problem.line == 0 && problem.column == 0, "options have no place");
            continue;
        }
        fuzz::Check(problem.position < text.size() &&
                        (text[problem.position] == u'<' || text[problem.position] == u'&'),
                    "a problem in the text stands at its < or &");
        const Place place = PlainCount(text, problem.position);
        fuzz::Check(problem.line == place.line && problem.column == place.column,
                    "line and column as a plain count gives them");
    }

    const FixedText fixed = ApplyFixes(text, result.problems);
    qsizetype fixable = 0;
    for (const CheckProblem& problem : result.problems)
        fixable += problem.fix.IsEmpty() ? 0 : 1;
    fuzz::Check(fixed.applied <= fixable, "only fixes that exist are made");
    fuzz::Check(fixed.applied > 0 || fixed.text == text, "no fix made, no change");

    // When every problem in the text has a fix, the fixes together repair the text.
    const bool textOnly =
        result.unlisted == 0 &&
        std::all_of(result.problems.cbegin(), result.problems.cend(),
                    [](const CheckProblem& problem) { return problem.position >= 0; });
    if (textOnly && fixable == result.problems.size() && fixed.applied == fixable) {
        CheckInput again = check;
        again.text = fixed.text;
        const CheckResult second = CheckBeforePublishing(again);
        fuzz::Check(std::none_of(second.problems.cbegin(), second.problems.cend(),
                                 [](const CheckProblem& problem) { return problem.position >= 0; }),
                    "the fixes leave nothing to find in the text");
    }
    return 0;
}
