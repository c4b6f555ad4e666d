#pragma once

#include "core/result.h"

#include <QString>
#include <optional>

namespace kovra {

struct SharedState;
struct ConverterSettings;
class View;

// The Open command: asks for a document, converts it to the scratch file temp.txt, loads it
// into the editor and derives title and project names. Returns false when the import failed
// (cancelled, converter missing or failing), true when the converted text was loaded into the
// editor (it may be empty). The status then says which reader read a word-processor document.
bool ImportDocument(SharedState& state, View& view);
bool ImportDocument(SharedState& state, View& view, const ConverterSettings& settings);
// The same import for a document already named (on the command line): nothing is asked.
bool ImportDocument(SharedState& state, View& view, const QString& documentPath);
bool ImportDocument(SharedState& state, View& view, const QString& documentPath,
                    const ConverterSettings& settings);

// Converts one document to the scratch file; used by ImportDocument after the dialog.
// A failure carries a text for the user. A .docx or
// .odt is read by the built-in reader, and by LibreOffice when that declines it; after a
// word-processor document readerNote (when given) says which reader read it, and why the
// built-in one left it to LibreOffice, for the status bar. It stays empty for other formats.
Status ConvertToScratchFile(SharedState& state, View& view, const QString& documentPath,
                            QString* readerNote = nullptr);
Status ConvertToScratchFile(SharedState& state, View& view, const QString& documentPath,
                            const ConverterSettings& settings, QString* readerNote = nullptr);

// Loads the scratch file into the editor, shows its length in the counter field and takes the
// title from it (from the name of documentPath, the document it was made from, when the text
// gives none). The text of a document that is not a .txt file is plain text and enters with
// "&", "<" and ">" as character references (PlainTextAsMarkup); a .txt file is HTML source and
// enters as it is. False when there is no scratch file to load.
bool LoadScratchFile(SharedState& state, View& view, const QString& documentPath);

// Reads the scratch file, sets txtTitle from its first non-blank line, or from the name of
// documentPath when no line gives a title (DocumentTitle), and derives projectName, projectPath
// and projectFileName from the title: every document gets a project to save and publish under.
void TakeTitleFromText(SharedState& state, View& view, const QString& documentPath);

} // namespace kovra
