/*
 * Gives each ProgramMessage entry a readable text even when the loaded language file leaves it
 * blank. TextOf reads the MessageTable first and turns to a built-in table of English words only
 * when that entry is blank after trimming; EnglishTextOf reads the built-in table alone. Both
 * search the table row by row by entry number, so its rows may stand in any order. The table is
 * sized from ProgramMessage::First to Last, 45 rows for entries 200..244, so an entry added to
 * that range needs a row here too, and a row beyond that size does not compile.
 */
#include "core/message_texts.h"

#include "core/message_entries.h"
#include "core/message_table.h"

#include <array>

namespace kovra {

namespace {

// One row of the built-in table: a ProgramMessage entry number and its English words as a UTF-8
// literal, converted to a QString on each lookup.
struct EnglishText
{
    int entry;
    const char* english;
};

// The English words of the program's messages, for a language file made before they existed
// (a user's own translation): a message is never shown empty. tst_shipped_languages checks
// that they match Lang_en.txt.
constexpr std::array<EnglishText, ProgramMessage::Last - ProgramMessage::First + 1> English{{
    {ProgramMessage::NoSuchFile, "%1: no such file"},
    {ProgramMessage::UnknownFormat, "%1: not a document format the program reads"},
    {ProgramMessage::NotAProjectName,
     "\"%1\" is not a project file name: a project file is named <name>.prj. Nothing was changed."},
    {ProgramMessage::ProjectNotSaved, "The project could not be saved: \"%1\" could not be written "
                                      "(%2). The files saved before are unchanged."},
    {ProgramMessage::ProjectNotRead, "The project file \"%1\" could not be read (%2)."},
    {ProgramMessage::OptionsFileNotFound,
     "The options file \"%1\" was not found. The text was opened with the current options."},
    {ProgramMessage::OptionsFileNotRead, "The options file \"%1\" could not be read (%2). The text "
                                         "was opened with the current options."},
    {ProgramMessage::OptionsFileShort, "The options file \"%1\" holds %2 of its %3 lines; the "
                                       "options it lacks were kept as they were."},
    {ProgramMessage::ScratchNotWritten,
     "The project could not be opened: the scratch file \"%1\" could not be written."},
    {ProgramMessage::NoProjectToPublish, "There is no project to publish under yet: open a "
                                         "document or a project, or save the project, first."},
    {ProgramMessage::ProjectNameNoFolder, "The project name \"%1\" cannot name a folder in the "
                                          "upload folder; save the project under another name."},
    {ProgramMessage::TemplateMissing, "The template \"%1\" is missing."},
    {ProgramMessage::UploadFolderNotCreated, "The upload folder \"%1\" could not be created."},
    {ProgramMessage::PublicationNotWritten, "The publication could not be written: %1"},
    {ProgramMessage::PublishingStopped, "Publishing was stopped."},
    {ProgramMessage::PublicationNotSwitched,
     "The new publication could not take the place of the previous one: %1."},
    {ProgramMessage::TooManyPages,
     "The text has %1 pages; a publication holds at most %2, so only the first %2 were published."},
    {ProgramMessage::EnglishInstead, "The programs use English instead."},
    {ProgramMessage::ConverterNotFound, "%1 was not found (%2)"},
    {ProgramMessage::ConverterTimedOut, "%1 gave no result within %2 s"},
    {ProgramMessage::ConverterOutputLimit, "%1 was stopped: it wrote more than its limit of %2 MB"},
    {ProgramMessage::ConverterCrashedMemory,
     "%1 ended abnormally (signal %2); it may have needed more memory than its limit of %3 MB"},
    {ProgramMessage::ConverterCrashed, "%1 ended abnormally (signal %2)"},
    {ProgramMessage::ConverterStopped, "%1 was stopped because the program is ending"},
    {ProgramMessage::NotAWordDocument, "%1 is not a Word document"},
    {ProgramMessage::NotAnOpenDocumentText, "%1 is not an OpenDocument text"},
    {ProgramMessage::UploadFolderNotCreatedBecause,
     "The upload folder \"%1\" could not be created (%2)."},
    {ProgramMessage::UploadFolderIsLink,
     "The upload folder \"%1\" is a symbolic link. A publication replaces its folder whole and "
     "does not follow links: remove the link, or link the UPLOAD folder itself instead."},
    {ProgramMessage::UploadFolderFileInTheWay,
     "The upload folder \"%1\" could not be created: a file of that name is in the way."},
    {ProgramMessage::UploadFolderIsMountPoint,
     "The upload folder \"%1\" is a mount point. A publication replaces its folder whole, which is "
     "not possible across file systems: mount the UPLOAD folder itself instead."},
    {ProgramMessage::UploadFolderNotExamined,
     "The upload folder \"%1\" could not be examined (%2)."},
    {ProgramMessage::NewPublicationNotCreated,
     "The new publication could not be created in \"%1\" (%2)."},
    {ProgramMessage::CannotReplaceFolder, "\"%1\" cannot be replaced: it is not a file."},
    {ProgramMessage::PreviousFileNotKept,
     "A file of the previous publication could not be kept: %1."},
    {ProgramMessage::StoppedBySignal, "stopped by a signal; nothing was published"},
    {ProgramMessage::InputNotAFile, "\"%1\" is not a file"},
    {ProgramMessage::InputIsScratchFile, "\"%1\" is the program's scratch file, which an import "
                                         "replaces; copy the document elsewhere first"},
    {ProgramMessage::ProjectNotOpened, "the project \"%1\" could not be opened"},
    {ProgramMessage::InputNotImported, "\"%1\" could not be imported"},
    {ProgramMessage::MediaNameTaken, "--%1: a different file named \"%2\" already lies in the "
                                     "program folder \"%3\"; rename one of them"},
    {ProgramMessage::MediaNotCopied,
     "--%1: \"%2\" could not be copied into the program folder (%3)"},
    {ProgramMessage::LinesCannotLayOut,
     "the lines-per-page value \"%1\" cannot lay out pages; give --lines N"},
    {ProgramMessage::LanguageFileTooLarge, "ERROR! [%1]  %2: it is not a language file."},
    {ProgramMessage::LanguageFileIncomplete,
     "ERROR! [%1]  file lacks entries the programs need: %2."},
    {ProgramMessage::ConverterCancelled, "%1 was cancelled"},
}};

} // namespace

// Example: a user's language file made before entry 203 existed leaves it blank, so the loaded
// text is empty and "The project could not be saved: ..." is returned; a blank Msg::Save (19) has
// no row and comes back as it was read.
QString TextOf(const MessageTable& messages, int entry)
{
    // at() gives an empty string for an entry outside 0..MessageTable::Size-1, so an entry such as
    // 500 ends up empty here, since no row exists outside 200..244.
    const QString& text = messages.at(entry);
    // A text of blanks only counts as missing, but a text with words is returned untrimmed, its
    // blanks kept.
    if (!text.trimmed().isEmpty())
        return text;
    for (const EnglishText& row : English)
        if (row.entry == entry)
            return QString::fromUtf8(row.english);
    // No English row: the table text is returned as it was, so a blank entry outside the
    // ProgramMessage range gives its blanks or an empty string, never another entry's English.
    return text;
}

// Unlike TextOf, never reads the language file: entry 200 gives "%1: no such file" whatever the
// loaded language holds.
QString EnglishTextOf(int entry)
{
    for (const EnglishText& row : English)
        if (row.entry == entry)
            return QString::fromUtf8(row.english);
    // Any entry without a row, such as Msg::Save or a number below 200 or above 244, gives a null
    // QString.
    return {};
}

} // namespace kovra
