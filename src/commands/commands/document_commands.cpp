#include "commands/document_commands.h"
#include "core/message_entries.h"
#include "core/message_texts.h"

#include "commands/unsaved_work.h"
#include "core/shared_state.h"
#include "core/view.h"
#include "import/converters.h"
#include "import/editor_text.h"
#include "import/rtf_reader.h"
#include "import/title.h"
#include "platform/program_folder.h"
#include "platform/safe_files.h"
#include "platform/stop_request.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

namespace kovra {

namespace {

FileDialogRequest OpenDocumentRequest(const SharedState& state)
{
    FileDialogRequest request;
    request.title = state.messages.at(Msg::ChooseFile);
    request.filterDescription =
        state.messages.at(Msg::Files) + QStringLiteral(" (doc;docx;odt;txt;pdf;rtf)");
    request.patterns = {QStringLiteral("*.doc"), QStringLiteral("*.docx"), QStringLiteral("*.odt"),
                        QStringLiteral("*.txt"), QStringLiteral("*.pdf"),  QStringLiteral("*.rtf")};
    request.initialFolder = state.programFolder;
    request.existingOnly = true;
    return request;
}

// Why the built-in reader left a document to LibreOffice, for the user.
int DeclineEntry(OfficeDecline reason)
{
    switch (reason) {
    case OfficeDecline::None:
    case OfficeDecline::NotADocument:
        break;
    case OfficeDecline::Damaged:
        return Msg::DeclinedDamaged;
    case OfficeDecline::Encrypted:
        return Msg::DeclinedEncrypted;
    case OfficeDecline::StrictOoxml:
        return Msg::DeclinedStrictOoxml;
    case OfficeDecline::TooBig:
        return Msg::DeclinedTooBig;
    case OfficeDecline::TooDeep:
        return Msg::DeclinedTooDeep;
    case OfficeDecline::Unsupported:
        return Msg::DeclinedUnsupported;
    }
    return Msg::DeclinedNotADocument;
}

// The built-in reader on a thread of its own, so that the window stays responsive and shows its
// busy indicator. No value when the user cancelled or the program is ending: the reading is then
// left to end by itself (the reader's size limits bound it) and its text is dropped.
std::optional<OfficeReading> ReadOfficeFileBeside(View& view, const QString& source)
{
    std::promise<OfficeReading> promise;
    std::future<OfficeReading> reading = promise.get_future();
    std::thread([promise = std::move(promise), source]() mutable {
        promise.set_value(ReadOfficeFile(source));
    }).detach();
    // The wait ends as soon as the reading is done.
    constexpr auto Slice = std::chrono::milliseconds(20);
    while (reading.wait_for(Slice) != std::future_status::ready) {
        if (view.BusyCancelled() || StopRequested())
            return std::nullopt;
        view.ProcessEvents();
    }
    return reading.get();
}

// Whether the file begins as a ZIP package.
bool IsZipFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayView("PK\x03\x04", 4);
}

// Whether the file begins as an older binary Office document (a compound file): a .doc with
// another ending, or a password-protected .docx, which LibreOffice may read.
bool IsCompoundFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) &&
           file.read(8) == QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

// A .docx or .odt: the built-in reader, LibreOffice when it declines the document.
Status ConvertOfficeXml(SharedState& state, View& view, const ConverterSettings& settings,
                        const QString& source, const QString& scratch, QString* readerNote)
{
    OfficeDecline declined = OfficeDecline::None;
    const std::optional<OfficeReading> reading = ReadOfficeFileBeside(view, source);
    if (!reading)
        return Failure(TextOf(state.messages, ProgramMessage::ConverterCancelled)
                           .arg(QFileInfo(source).fileName()));
    const Result<NativeConversion> native = WriteOfficeReading(*reading, scratch, &declined);
    if (!native.ok())
        return Failure(native.error());
    if (native.value() == NativeConversion::Written) {
        *readerNote = state.messages.at(Msg::ReadByBuiltInReader);
        return {};
    }
    const QString reason = state.messages.at(DeclineEntry(declined));
    // When the file itself is the cause (no word-processor document in it, or damaged), that is
    // what the user is told, not that LibreOffice is needed. A file that is neither a ZIP
    // package nor an older Office document is not given to LibreOffice at all: it would show
    // the file's bytes as text.
    const bool compound = IsCompoundFile(source);
    const bool fileIsTheCause = (declined == OfficeDecline::NotADocument && !compound) ||
                                declined == OfficeDecline::Damaged;
    const QString unreadable = state.messages.at(KeptWorkEntry::DocumentUnreadable)
                                   .arg(QFileInfo(source).fileName(), reason);
    if (declined == OfficeDecline::NotADocument && !compound && !IsZipFile(source))
        return Failure(unreadable);
    const Status converted =
        ConvertWordProcessorDocument(view, state.messages, settings, source, scratch);
    if (!converted.ok()) {
        if (fileIsTheCause)
            return Failure(unreadable);
        // LibreOffice is needed for what the built-in reader does not read.
        return Failure(converted.error() + QStringLiteral("\n\n") +
                       state.messages.at(KeptWorkEntry::ReaderAlsoDeclined) + u' ' + reason);
    }
    *readerNote = state.messages.at(Msg::BuiltInReaderDeclined) + u' ' + reason;
    return {};
}

// Clears the flag however the import ends.
class ImportRunning
{
public:
    explicit ImportRunning(SharedState& state) : m_state(state) { m_state.importRunning = true; }
    ~ImportRunning() { m_state.importRunning = false; }
    ImportRunning(const ImportRunning&) = delete;
    ImportRunning& operator=(const ImportRunning&) = delete;

private:
    SharedState& m_state;
};

// What an import replaces, kept until its conversion is through: a conversion the user cancels
// leaves the editor and the scratch file as they were before the Open.
class BeforeImport
{
public:
    BeforeImport(const View& view, const QString& scratchPath)
        : m_text(view.EditorText()), m_scratchPath(scratchPath)
    {
        QFile scratch(scratchPath);
        if (scratch.open(QIODevice::ReadOnly))
            m_scratch = scratch.readAll();
    }

    void PutBack(View& view) const
    {
        QFile::remove(m_scratchPath);
        // A scratch file that cannot be put back is no loss: the editor holds its text.
        if (m_scratch)
            static_cast<void>(ReplaceFile(m_scratchPath, *m_scratch, Durability::Unsynced));
        view.SetEditorText(m_text);
    }

private:
    QString m_text;
    QString m_scratchPath;
    std::optional<QByteArray> m_scratch;
};

// The import once the document is known: converted to the scratch file, loaded into the
// editor, the title taken from it.
bool ImportNamedDocument(SharedState& state, View& view, const QString& path,
                         const ConverterSettings& settings)
{
    const BeforeImport before(view, ScratchFilePath(state.programFolder));
    view.SetStatusText(StatusField::Progress, QString());
    view.StartBusyBlink();
    // The open dialog starts in the program folder, where the scratch file lies: choosing it
    // must not delete the very text that is to be loaded.
    const QString scratchPath = QFileInfo(ScratchFilePath(state.programFolder)).canonicalFilePath();
    const bool pickedScratch =
        !scratchPath.isEmpty() && QFileInfo(path).canonicalFilePath() == scratchPath;
    if (!pickedScratch)
        QFile::remove(ScratchFilePath(state.programFolder));
    view.SetEditorText(QString());

    QString readerNote;
    const Status conversion =
        pickedScratch ? Status() : ConvertToScratchFile(state, view, path, settings, &readerNote);
    const bool converted = conversion.ok();
    if (view.BusyCancelled() && !StopRequested()) {
        // The user cancelled the conversion: nothing of it stays.
        before.PutBack(view);
        view.StopBusyBlink();
        view.SetStatusText(StatusField::Progress, state.messages.at(Msg::StatusReady));
        return false;
    }
    // A program that is ending (a signal, its window closed) has nobody left to tell.
    if (!converted && !StopRequested())
        view.ShowMessage(MessageIcon::Error, MessageBoxTitle, conversion.error());
    const bool loaded = LoadScratchFile(state, view, path);
    MarkWorkSaved(state, view); // what the editor holds now is the document as opened

    view.StopBusyBlink();
    // After a word-processor document the status says which reader read it.
    view.SetStatusText(StatusField::Progress, converted && !readerNote.isEmpty()
                                                  ? readerNote
                                                  : state.messages.at(Msg::StatusReady));
    return converted && loaded;
}

} // namespace

bool ImportDocument(SharedState& state, View& view)
{
    return ImportDocument(state, view, ConverterSettings::FromEnvironment());
}

bool ImportDocument(SharedState& state, View& view, const ConverterSettings& settings)
{
    if (state.importRunning)
        return false; // Open again while a converter runs: the first import goes on
    const ImportRunning running(state);

    const QString path = view.AskOpenFile(OpenDocumentRequest(state));
    if (path.isEmpty()) {
        view.SetStatusText(StatusField::Progress, state.messages.at(Msg::StatusReady));
        return false;
    }
    return ImportNamedDocument(state, view, path, settings);
}

bool ImportDocument(SharedState& state, View& view, const QString& documentPath)
{
    return ImportDocument(state, view, documentPath, ConverterSettings::FromEnvironment());
}

bool ImportDocument(SharedState& state, View& view, const QString& documentPath,
                    const ConverterSettings& settings)
{
    if (state.importRunning)
        return false;
    const ImportRunning running(state);
    return ImportNamedDocument(state, view, documentPath, settings);
}

Status ConvertToScratchFile(SharedState& state, View& view, const QString& documentPath,
                            QString* readerNote)
{
    return ConvertToScratchFile(state, view, documentPath, ConverterSettings::FromEnvironment(),
                                readerNote);
}

Status ConvertToScratchFile(SharedState& state, View& view, const QString& documentPath,
                            const ConverterSettings& settings, QString* readerNote)
{
    QString note;
    if (!readerNote)
        readerNote = &note;
    readerNote->clear();
    const QString scratch = ScratchFilePath(state.programFolder);
    QFile::remove(scratch); // only this conversion's output may be loaded afterwards

    // Absolute, so that no name is ever taken for an option of a converter.
    const QFileInfo document(documentPath);
    const QString source = document.absoluteFilePath();
    if (!document.isFile())
        return Failure(TextOf(state.messages, ProgramMessage::NoSuchFile).arg(source));

    // The converters' files live in the program's own work folder, which the next run empties
    // should this one be killed.
    ConverterSettings converters = settings;
    if (converters.temporaryFolder.isEmpty())
        converters.temporaryFolder = WorkFolderPath(state.programFolder);
    switch (FormatOfPath(documentPath)) {
    case SourceFormat::Text:
        return CopyTextDocument(source, scratch);
    case SourceFormat::RichText:
        return ConvertRichTextDocument(source, scratch);
    case SourceFormat::Pdf:
        return ConvertPdfDocument(view, state.messages, state.programFolder, converters, source,
                                  scratch);
    case SourceFormat::OfficeXml:
        return ConvertOfficeXml(state, view, settings, source, scratch, readerNote);
    case SourceFormat::WordProcessor: {
        const Status converted =
            ConvertWordProcessorDocument(view, state.messages, converters, source, scratch);
        if (converted.ok())
            *readerNote = state.messages.at(Msg::ReadByLibreOffice);
        return converted;
    }
    }
    return Failure(TextOf(state.messages, ProgramMessage::UnknownFormat).arg(source));
}

bool LoadScratchFile(SharedState& state, View& view, const QString& documentPath)
{
    QFile scratch(ScratchFilePath(state.programFolder));
    if (!scratch.open(QIODevice::ReadOnly))
        return false;
    QString text = EditorTextFromBytes(scratch.readAll());
    scratch.close();
    // The editor holds HTML source. A text file is taken as such (users write tags in it); the
    // text of every other format is plain text, shown as written. The title is taken from the
    // scratch file, which keeps the characters as the document has them.
    if (FormatOfPath(documentPath) != SourceFormat::Text)
        text = PlainTextAsMarkup(text);
    view.SetEditorText(text);
    view.SetStatusText(StatusField::Totals,
                       state.messages.at(Msg::Characters) + u' ' + QString::number(text.size()));
    TakeTitleFromText(state, view, documentPath);
    return true;
}

void TakeTitleFromText(SharedState& state, View& view, const QString& documentPath)
{
    QString text;
    QFile scratch(ScratchFilePath(state.programFolder));
    if (scratch.open(QIODevice::ReadOnly))
        text = EditorTextFromBytes(scratch.readAll());
    // The scratch file holds what the editor was given, so the title is taken from the same
    // characters the user sees.
    const QString title = DocumentTitle(text, documentPath);
    view.SetOptionText(OptionField::Title, title);
    state.projectName = QString(title).replace(u' ', u'_');
    state.projectPath = state.projectName + QStringLiteral(".prj");
    state.projectFileName = state.projectPath;
}

} // namespace kovra
