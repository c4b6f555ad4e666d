#pragma once

namespace kovra {

// The entries of the MessageTable by name. Entry 0 is the window caption set at start-up; every
// other entry is the n-th quoted line of a language file, so these numbers are the file format:
// a new entry is appended at the end of every shipped language file and named here, or in a
// feature's own block of entries listed here:
//   148-158  OptionCheckEntry   commands/option_commands.h   refused option values
//   159-170  Msg (below)                                     program-folder lock, .docx/.odt reader
//   171-188  CheckEntry         html/publish_check.h         the check before publishing
//   189-193  CheckUiEntry       (below)                      the check's in-window frame
//   194-198  KeyboardEntry      (below)                      the keyboard help
//   199      AccessibleEntry    (below)                      names for screen readers
//   200-244  ProgramMessage     (below)                      errors and notices of the programs
//   245-249  UnsavedEntry       (below)                      changed work: the question, recovery
//   250-270  KeptWorkEntry      (below)                      media copied into the program
//                                                            folder, unreadable documents,
//                                                            hand-offs that failed
namespace Msg {
enum : int {
    WindowCaption = 0,            // (set at start-up)
    HtmlTitle = 1,                // "HTML Title"
    SaveProjectAs = 2,            // "Save Project As..."
    OpenProjectCaption = 3,       // "Open Project"
    Align = 4,                    // "Align"
    LinesPerPage = 5,             // "Lines/Page"
    FontSize = 6,                 // "Font Size"
    BottomText = 7,               // "Bottom Text"
    WindowNormal = 8,             // "Normal"
    WindowMinimize = 9,           // "Minimize"
    WindowMaximize = 10,          // "Maximize"
    WindowMenu = 11,              // "Window"
    OpenDocument = 12,            // "Open Document"
    TipLayOut = 13,               // "Lay out the text into pages"
    GenerateHtml = 14,            // "Generate HTML"
    GenerateHtmlQuotation = 15,   // "Generate HTML (Quotation Style)"
    Publish = 16,                 // "Publish"
    TipUploadInfo = 17,           // "Show where the published pages are and upload them"
    CloseCaption = 18,            // "Close"
    Save = 19,                    // "Save"
    TipHelp = 20,                 // "Open the help page"
    Settings = 21,                // "Settings"
    Preview = 22,                 // "Preview"
    TipReload = 23,               // "Reload the document from the project file"
    Bold = 24,                    // "Bold"
    Sample = 25,                  // "Sample"
    BackgroundImage = 26,         // "Background Image"
    Image = 27,                   // "Image"
    BackgroundColour = 28,        // "Background Colour"
    Colour = 29,                  // "Colour"
    TipAlignment = 30,            // "Alignment of the text on the pages"
    TipLinesPerPage = 31,         // "Number of text lines on each page"
    TipFontSize = 32,             // "Size of the page text, in pixels"
    TipBottomText = 33,           // "Text shown at the bottom of every page"
    TextColour = 34,              // "Text Colour"
    PageWidth = 35,               // "Page Width"
    StatusReady = 36,             // "Ready"
    StatusDocumentOpened = 37,    // "Document opened"
    StatusPagesLaidOut = 38,      // "Pages laid out"
    StatusPagesPublished = 39,    // "Pages published"
    StatusWorking = 40,           // "Working..."
    StatusDone = 41,              // "Done"
    Characters = 42,              // "Characters:"
    MailAddress = 43,             // "E-mail Address"
    WebAddress = 44,              // "Web Address"
    Italic = 45,                  // "Italic"
    Underline = 46,               // "Underline"
    FontMenu = 47,                // "Font"
    Colours = 48,                 // "Colours"
    TipHardSpace = 49,            // "Insert a non-breaking space"
    Cancel = 50,                  // "Cancel"
    FileMenu = 51,                // "File"
    New = 52,                     // "New"
    Exit = 53,                    // "Exit"
    Print = 54,                   // "Print"
    LayOutPagesItem = 55,         // "Lay Out Pages"
    Cut = 56,                     // "Cut"
    Copy = 57,                    // "Copy"
    Paste = 58,                   // "Paste"
    Undo = 59,                    // "Undo"
    Redo = 60,                    // "Redo"
    Find = 61,                    // "Find"
    Replace = 62,                 // "Replace"
    About = 63,                   // "About"
    AboutKovraPage = 64,          // "About KovraPage"
    HelpAlt = 65,                 // "Help"
    Reload = 66,                  // "Reload"
    ImageItem = 67,               // "Image"
    TipLineBreak = 68,            // "Insert a line break"
    InsertMenu = 69,              // "Insert"
    FormatMenu = 70,              // "Format"
    Ok = 71,                      // "OK"
    Help = 72,                    // "Help"
    Close = 73,                   // "Close"
    Version = 74,                 // "Version"
    Credits = 75,                 // "Credits"
    WebSite = 76,                 // "Web Site"
    PublicationFolderIs = 77,     // "The publication is in the folder "
    MessageCaption = 78,          // "Message"
    SelectTextForLink = 79,       // "Select the text for the link first."
    StartPageIs = 80,             // "Its start page is "
    EditMenu = 81,                // "Edit"
    BoldItem = 82,                // "Bold"
    ItalicItem = 83,              // "Italic"
    MailLink = 84,                // "Mail Link"
    WebLink = 85,                 // "Web Link"
    MailLinkItem = 86,            // "Mail Link..."
    WebLinkItem = 87,             // "Web Link..."
    ChooseFile = 88,              // "Choose a File"
    Files = 89,                   // "Files"
    OpenProject = 90,             // "Open Project"
    LineBreak = 91,               // "Line Break"
    HardSpace = 92,               // "Non-breaking Space"
    Symbol = 93,                  // "Symbol"
    TipImage = 94,                // "Insert an image"
    AlignLeft = 95,               // "Align Left"
    Center = 96,                  // "Center"
    Justify = 97,                 // "Justify"
    AlignRight = 98,              // "Align Right"
    CommandsMenu = 99,            // "Commands"
    ViewMenu = 100,               // "View"
    Table = 101,                  // "Table"
    ChooseBackgroundImage = 102,  // "Choose a Background Image"
    ChooseBackgroundSound = 103,  // "Choose a Background Sound"
    BackgroundSound = 104,        // "Background Sound"
    HorizontalLine = 105,         // "Horizontal Line"
    PreformattedText = 106,       // "Preformatted Text"
    PublishQuotationItem = 107,   // "Generate HTML (Quotation Style)"
    FtpUpload = 108,              // "FTP Upload"
    OpenUploadFolder = 109,       // "Open Upload Folder"
    Upload = 110,                 // "Upload"
    Images = 111,                 // "Images"
    EditLanguageFile = 112,       // "Edit Language File"
    MakerToolsLine = 113,         // "Free tools for writers and web publishers"
    MakerTipsLine = 114,          // "Tips and tutorials for your web pages"
    Visit = 115,                  // "Visit:"
    NavPrevious = 116,            // "Previous"
    NavNext = 117,                // "Next"
    NavFirst = 118,               // "First"
    NavLast = 119,                // "Last"
    OfficeConversionFailed = 120, // "The document could not be converted. LibreOffice is needed to
                                  // open .doc and .docx files."
    ChangeSkin = 121,             // "Change Skin"
    NewLookNextStart = 122,       // "The new look will be used the next time you start KovraPage."
    Languages = 123,              // "Languages"
    NavPage = 124,                // "Page"
    NavOf = 125,                  // "of"
    InsertTable = 126,            // "Insert Table"
    HorizontalLineItem = 127,     // "Horizontal Line"
    Cell = 128,                   // "Cell"
    Heading = 129,                // "Heading"
    BackgroundSoundItem = 130,    // "Background Sound"
    Sound = 131,                  // "Sound"
    Columns = 132,                // "Columns"
    Rows = 133,                   // "Rows"
    Border = 134,                 // "Border"
    CellText = 135,               // "Text"
    Width = 136,                  // "Width"
    LayoutMenu = 137,             // "Layout"
    OptionsMenu = 138,            // "Options"
    ToolsMenu = 139,              // "Tools"
    LanguageMenu = 140,           // "Language"
    TipPageWidth = 141,           // "Width of the text on the page, in percent"
    TipBottomMail = 142,          // "Mail address the bottom text links to"
    TipBottomWeb = 143,           // "Web address the bottom text links to"
    LanguageFileOpenForEditing = 144, // "The language file is open for editing. Save your changes
                                      // there, then press OK to reload the texts."
    PleaseWait = 145,                 // "Please wait..."
    PdfConversionFailed =
        146, // "The PDF could not be converted in time, or it is not a readable PDF file."
    ConvertingDocument = 147, // "Converting the document..."
    FolderInUse = 159,        // "Another KovraPage program is working in this program folder. ..."
    FolderNotLockable = 160,  // "The program folder cannot be locked: its lock file could not be
                              // written."

    // [Word-processor documents]: which reader read a .doc, .docx or .odt, and why the built-in
    // reader left one to LibreOffice.
    ReadByBuiltInReader = 161,   // "Read by the built-in reader"
    ReadByLibreOffice = 162,     // "Read by LibreOffice"
    BuiltInReaderDeclined = 163, // "Read by LibreOffice; the built-in reader declined it:"
    DeclinedNotADocument = 164,  // "not a word-processor document"
    DeclinedDamaged = 165,       // "the file is damaged"
    DeclinedEncrypted = 166,     // "the document is password-protected"
    DeclinedStrictOoxml = 167,   // "Strict Office Open XML is not read"
    DeclinedTooBig = 168,        // "too large, or it expands too much"
    DeclinedTooDeep = 169,       // "nested too deeply"
    DeclinedUnsupported = 170,   // "content it does not read as LibreOffice does"
};
} // namespace Msg

// [Check before publishing in the window]: the frame that lists the problems found before a
// publication is written, and the command that runs the check on its own.
namespace CheckUiEntry {
enum : int {
    Caption = 189,         // "Check before publishing"
    PublishAnyway = 190,   // "Publish anyway"
    FixWhatCanBe = 191,    // "Fix what can be fixed"
    Cancel = 192,          // "Cancel"
    NoProblemsFound = 193, // "No problems found."
    Last = NoProblemsFound,
};
} // namespace CheckUiEntry

namespace KeyboardEntry {
enum : int {
    KeysButton = 194,  // "Keys"
    Title = 195,       // "Keyboard shortcuts"
    MoveToBars = 196,  // "From the text to the bars and back"
    NextControl = 197, // "Next or previous control on a bar"
    PressButton = 198, // "Press the button that has the focus"
    Last = PressButton,
};
} // namespace KeyboardEntry
// [Names for screen readers]: accessible names that no caption on the screen gives.
namespace AccessibleEntry {
enum : int {
    Document = 199, // "Document"
};
} // namespace AccessibleEntry

// [Messages of the programs]: errors and notices of the commands and converters. Read them
// through TextOf() (core/message_texts.h), which falls back to English for a language file made
// before an entry existed.
namespace ProgramMessage {
enum : int {
    NoSuchFile = 200,      // "%1: no such file"
    UnknownFormat = 201,   // "%1: not a document format the program reads"
    NotAProjectName = 202, // "\"%1\" is not a project file name: a project file is named
                           // <name>.prj. Nothing was changed."
    ProjectNotSaved = 203, // "The project could not be saved: \"%1\" could not be written (%2). The
                           // files saved before are unchanged."
    ProjectNotRead = 204,  // "The project file \"%1\" could not be read (%2)."
    OptionsFileNotFound = 205, // "The options file \"%1\" was not found. The text was opened with
                               // the current options."
    OptionsFileNotRead = 206,  // "The options file \"%1\" could not be read (%2). The text was
                               // opened with the current options."
    OptionsFileShort = 207,    // "The options file \"%1\" holds %2 of its %3 lines; the options it
                               // lacks were kept as they were."
    ScratchNotWritten =
        208, // "The project could not be opened: the scratch file \"%1\" could not be written."
    NoProjectToPublish = 209,     // "There is no project to publish under yet: open a document or a
                                  // project, or save the project, first."
    ProjectNameNoFolder = 210,    // "The project name \"%1\" cannot name a folder in the upload
                                  // folder; save the project under another name."
    TemplateMissing = 211,        // "The template \"%1\" is missing."
    UploadFolderNotCreated = 212, // "The upload folder \"%1\" could not be created."
    PublicationNotWritten = 213,  // "The publication could not be written: %1"
    PublishingStopped = 214,      // "Publishing was stopped."
    PublicationNotSwitched =
        215,            // "The new publication could not take the place of the previous one: %1."
    TooManyPages = 216, // "The text has %1 pages; a publication holds at most %2, so only the first
                        // %2 were published."
    EnglishInstead = 217,         // "The programs use English instead."
    ConverterNotFound = 218,      // "%1 was not found (%2)"
    ConverterTimedOut = 219,      // "%1 gave no result within %2 s"
    ConverterOutputLimit = 220,   // "%1 was stopped: it wrote more than its limit of %2 MB"
    ConverterCrashedMemory = 221, // "%1 ended abnormally (signal %2); it may have needed more
                                  // memory than its limit of %3 MB"
    ConverterCrashed = 222,       // "%1 ended abnormally (signal %2)"
    ConverterStopped = 223,       // "%1 was stopped because the program is ending"
    NotAWordDocument = 224,       // "%1 is not a Word document"
    NotAnOpenDocumentText = 225,  // "%1 is not an OpenDocument text"
    UploadFolderNotCreatedBecause = 226, // "The upload folder \"%1\" could not be created (%2)."
    UploadFolderIsLink = 227, // "The upload folder \"%1\" is a symbolic link. A publication
                              // replaces its folder whole and does not follow links: remove the
                              // link, or link the UPLOAD folder itself instead."
    UploadFolderFileInTheWay =
        228, // "The upload folder \"%1\" could not be created: a file of that name is in the way."
    UploadFolderIsMountPoint =
        229, // "The upload folder \"%1\" is a mount point. A publication replaces its folder whole,
             // which is not possible across file systems: mount the UPLOAD folder itself instead."
    UploadFolderNotExamined = 230,  // "The upload folder \"%1\" could not be examined (%2)."
    NewPublicationNotCreated = 231, // "The new publication could not be created in \"%1\" (%2)."
    CannotReplaceFolder = 232,      // "\"%1\" cannot be replaced: it is not a file."
    PreviousFileNotKept = 233,      // "A file of the previous publication could not be kept: %1."
    StoppedBySignal = 234,          // "stopped by a signal; nothing was published"
    InputNotAFile = 235,            // "\"%1\" is not a file"
    InputIsScratchFile = 236, // "\"%1\" is the program's scratch file, which an import replaces;
                              // copy the document elsewhere first"
    ProjectNotOpened = 237,   // "the project \"%1\" could not be opened"
    InputNotImported = 238,   // "\"%1\" could not be imported"
    MediaNameTaken = 239, // "--%1: a different file named \"%2\" already lies in the program folder
                          // \"%3\"; rename one of them"
    MediaNotCopied = 240, // "--%1: \"%2\" could not be copied into the program folder (%3)"
    LinesCannotLayOut =
        241, // "the lines-per-page value \"%1\" cannot lay out pages; give --lines N"
    LanguageFileTooLarge = 242,   // "ERROR! [%1]  %2: it is not a language file."
    LanguageFileIncomplete = 243, // "ERROR! [%1]  file lacks entries the programs need: %2."
    ConverterCancelled = 244,     // "%1 was cancelled"
    First = NoSuchFile,
    Last = ConverterCancelled,
};
} // namespace ProgramMessage
// [Unsaved work]: the question before changed work would be replaced or closed (Save is
// Msg::Save, Cancel Msg::Cancel), and the offer of the work kept when the program was ended
// without a question.
namespace UnsavedEntry {
enum : int {
    Question = 245,         // "The text or its options have changed since ... Save them first?"
    Discard = 246,          // "Discard"
    RecoveryOffer = 247,    // "KovraPage was ended while the text had unsaved changes. ..."
    OpenRecovered = 248,    // "Open the recovered work"
    DiscardRecovered = 249, // "Discard it"
    Last = DiscardRecovered,
};
} // namespace UnsavedEntry
// [Media, imported documents and hand-offs]: a picture, sound or image copied into the program
// folder and the question before one replaces a different file; removing the background picture
// or sound; a word-processor document that cannot be read; a browser, file manager, FTP client
// or text editor that could not be started.
namespace KeptWorkEntry {
constexpr int First = 250;
// "The program folder "%2" already holds a different file named "%1". Replace it with the chosen
// file "%3", or use the one that is there?"
constexpr int NameTaken = First + 0;
// "Replace it"
constexpr int ReplaceIt = First + 1;
// "Use the one there"
constexpr int UseTheOneThere = First + 2;
// "The file "%1" could not be copied into the program folder "%2": %3"
constexpr int NotCopied = First + 3;
// "The pages have the background picture "%1". Choose another file, or remove the picture?"
constexpr int PictureIsSet = First + 4;
// "The pages have the background sound "%1". Choose another file, or remove the sound?"
constexpr int SoundIsSet = First + 5;
// "Choose another file..."
constexpr int ChooseAnother = First + 6;
// "Remove the picture"
constexpr int RemovePicture = First + 7;
// "Remove the sound"
constexpr int RemoveSound = First + 8;
// "Background picture removed"
constexpr int PictureRemoved = First + 9;
// "Background sound removed"
constexpr int SoundRemoved = First + 10;
// "The document "%1" could not be read: %2."
constexpr int DocumentUnreadable = First + 11;
// "The built-in reader does not read it either:"
constexpr int ReaderAlsoDeclined = First + 12;
// "The pages are published, but no browser could be opened to show them. Open the start page by
// hand:"
constexpr int BrowserNotOpened = First + 13;
// "No file manager could be opened to show the folder. Open it by hand:"
constexpr int FolderNotOpened = First + 14;
// "The FTP client could not be started. Start it by hand:"
constexpr int FtpClientNotStarted = First + 15;
// "No FTP client was found: FTPCLIENT_PATH in the language file names no program. Upload this
// folder with a program of your choice:"
constexpr int NoFtpClient = First + 16;
// "No text editor could be opened for the file. Open it by hand:"
constexpr int EditorNotOpened = First + 17;
// "No browser could be opened for the address. Open it by hand:"
constexpr int AddressNotOpened = First + 18;
// "Pages published in "%1"; no browser opened"
constexpr int StatusPublishedNotShown = First + 19;
// "Could not be opened: "%1""
constexpr int StatusNotOpened = First + 20;
constexpr int Last = StatusNotOpened;
} // namespace KeptWorkEntry

} // namespace kovra
