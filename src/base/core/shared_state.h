#pragma once

#include "core/color.h"
#include "core/message_table.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kovra {

// The one program-wide record. Exactly one instance per program, owned by the application
// object and handed by reference to whatever needs it. The document itself lives in the editor
// and the publishing options in the option-bar fields; both are reached through the View.
struct SharedState
{
    // Folder the program works in (see ResolveProgramFolder): KOVRAPAGE_HOME, the portable
    // executables' folder or the user's folder. Every file the program writes lies in or
    // below it.
    QString programFolder;

    // The page colours. Choosing a background picture makes the background white: the pages show
    // the picture instead, and the sample and the options file show white for it.
    Rgb foreColor = 0x000000;
    Rgb backColor = 0xFFFFFF;

    QString backImagePath; // file name only
    QString soundPath;     // file name only
    QString bottomMail;
    QString bottomLink;

    QString projectName;
    QString projectPath;
    QString projectFileName;
    QString uploadFolder;
    QString outputStem;
    QString encodedTitle;
    QString firstPagePath;

    // Page and line counts are plain ints so that long documents lay out correctly.
    int pageCount = 0;
    long long estimatedLines = 0;
    int siteMode = 0; // 0: lines joined by <br />, 1: every line in its own blockquote

    QString serviceName;
    QString ftpClientPath;

    QString skinNumber;
    QString languageCode;

    // Set while a document is being imported: the window handles events during a conversion,
    // and a second Open must not take the scratch file from under the first.
    bool importRunning = false;

    // Hand-offs (browser, file manager, FTP client, text editor) that could not start, counted
    // so that a front-end that sets the status field after a command leaves their report there.
    int failedHandOffs = 0;

    int commandButtonCount = 0;
    int optionButtonCount = 0;

    // The work as it stood when it was last opened, saved or published: the editor's text (its
    // length and hash, so that a large document is not held twice) and the option lines a
    // project would hold (commands/unsaved_work.h). Not known before the window has loaded.
    struct SavedWork
    {
        qsizetype textLength = 0;
        size_t textHash = 0;
        QStringList options;
        bool known = false;
    } savedWork;

    MessageTable messages;

    // KovraPage_1's language menu: codes stored from entry 1.
    std::array<QString, 31> languageList;
    int languageCount = 0;
};

// The maker's web address that the bottom text links to at start, and the help page.
QString MakerWebAddress();
QString MakerHelpAddress();
QString DefaultBottomText();

// Sets the fields that start-up gives every program (colours, bottom-text addresses) and entry 0.
void ResetStartValues(SharedState& state);

} // namespace kovra
