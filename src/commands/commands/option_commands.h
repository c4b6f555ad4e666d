#pragma once

#include "options/publishing_options.h"

#include <QString>
#include <functional>

namespace kovra {

struct SharedState;
class View;

// Language-file entries of the option checks ([Option checks] at the end of every language
// file). Each message takes the refused value as %1.
namespace OptionCheckEntry {
enum : int {
    LinesPerPage = 148,
    FontSize = 149,
    PageWidth = 150,
    Alignment = 151,
    FileName = 152,
    MailAddress = 153,
    WebAddress = 154,
    Color = 155,
    FileLineOrigin = 156, // %1 the line number, %2 the file
    KeptAsTheyWere = 157,
    NothingPublished = 158,
};
constexpr int First = LinesPerPage;
constexpr int Last = NothingPublished;
} // namespace OptionCheckEntry

// The publishing options as they stand: the colours, media and addresses in the shared record,
// the typed values in the option-bar fields.
PublishingOptions CurrentOptions(const SharedState& state, const View& view);

// Puts the options into the record and the option-bar fields and shows the colours on the
// sample. A field whose text would not change is left alone, so its caret and undo stay.
void ApplyOptions(SharedState& state, View& view, const PublishingOptions& options);

// The colour sample shows the text colour on the background colour.
void ShowSampleColors(const SharedState& state, View& view);

// Where a value came from, in the words of the messages: a line of an options file, or the
// window's field or dialog that holds the option (its caption in the current language).
QString OptionsFileOrigin(const SharedState& state, OptionKey key, const QString& optionsPath);
QString WindowOrigin(const SharedState& state, OptionKey key);

// "<origin>: <what is wrong with the value>", in the current language.
QString OptionProblemMessage(const SharedState& state, const OptionProblem& problem,
                             const QString& origin);

// One message line for each problem, the origin of each named by originOf.
QString OptionProblemsMessage(const SharedState& state, const QList<OptionProblem>& problems,
                              const std::function<QString(OptionKey)>& originOf);

// The text of an entry of the option checks; English when the language file lacks it.
QString OptionCheckText(const SharedState& state, int entry);

} // namespace kovra
