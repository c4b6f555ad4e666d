#pragma once

// What the commands leave behind when a menu runs them, so that the menu tests of KovraPage_1
// and KovraPage_3 can say "this item runs that command" as a table: each row names an entry
// and an effect; Prepare sets the scene, Verify checks what the command did.

#include "commands/command_registry.h"
#include "commands/unsaved_work.h"
#include "ui/support/scripted_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace kovra::test {

enum class Effect {
    OpenDocument,   // the open-document dialog was asked (and cancelled)
    OpenProject,    // the open-project dialog was asked
    SaveProject,    // the save dialog was asked
    ReloadDocument, // the project file's text replaced the editor's
    Bold,
    Italic,
    AlignLeft,
    CenterParagraph, // the tool bar's centring
    CenterTags,      // <center> ... </center>
    Justify,
    AlignRight,
    Preformatted,
    HardSpace,
    LineBreak,
    Rule,
    Image,        // the image dialog was asked
    LinkFrame,    // the link frame opened with the given entry's caption
    MenuMailLink, // the input box's answer became a mail link
    MenuWebLink,  // likewise a web link without a target
    Table,
    TextColor,
    BackColor,
    BackImage,
    BackSound,
    LayOut,
    PublishLines,
    PublishBlockquote,
    UploadInfo,
    EditLanguage,
    ChangeSkin,
    About,
    Help,
    Exit,
};

struct Session
{
    ProgramFolder& folder;
    SharedState& state;
    ScriptedWindow& window;
};

inline const QString EffectText = QStringLiteral("Say Hello\r\nthere");

// Selects the first occurrence of word in the editor.
inline void SelectWord(ScriptedWindow& window, const QString& word)
{
    QTextCursor cursor = window.ui.txtBody->document()->find(word);
    QVERIFY2(!cursor.isNull(), qPrintable(word));
    window.ui.txtBody->setTextCursor(cursor);
}

inline void Prepare(Effect effect, Session& s)
{
    s.window.view().SetEditorText(EffectText);
    MarkWorkSaved(s.state, s.window.view()); // a document as it was opened: nothing to ask about
    SelectWord(s.window, QStringLiteral("Hello"));
    switch (effect) {
    case Effect::ReloadDocument:
        s.folder.WriteFile(QStringLiteral("Saved.prj"), QStringLiteral("Saved text\r\n"));
        s.state.projectPath = s.folder.Path(QStringLiteral("Saved.prj"));
        break;
    case Effect::MenuMailLink:
        s.window.textAnswers.enqueue(QStringLiteral("me@example.org"));
        break;
    case Effect::MenuWebLink:
        s.window.textAnswers.enqueue(QStringLiteral("https://example.org/"));
        break;
    case Effect::TextColor:
    case Effect::BackColor:
        s.window.colorAnswers.enqueue(Rgb(0x123456));
        break;
    case Effect::LayOut:
    case Effect::PublishLines:
    case Effect::PublishBlockquote: {
        // A document opened the usual way, so that it has a title and a project name.
        QString text = QStringLiteral("Annual Report\r\n");
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("Line %1 of the report.\r\n").arg(i);
        s.folder.WriteFile(QStringLiteral("report.txt"), text);
        s.window.openFileAnswers.enqueue(s.folder.Path(QStringLiteral("report.txt")));
        s.window.commands().Command(CommandId::Open);
        QCOMPARE(s.window.view().EditorText(), text);
        s.window.fileRequests.clear();
        s.window.ui.txtLines->setText(QStringLiteral("20"));
        break;
    }
    case Effect::EditLanguage:
        s.folder.WriteLanguage(QStringLiteral("en"), QStringLiteral("N"));
        break;

    default:
        break;
    }
}

inline void CompareEditor(Session& s, const QString& expected)
{
    QCOMPARE(s.window.view().EditorText(), expected);
}

inline void CompareDialogTitle(Session& s, const QString& title)
{
    QCOMPARE(s.window.fileRequests.size(), 1);
    QCOMPARE(s.window.fileRequests.at(0).title, title);
}

// linkEntry: the caption entry of the link frame (84 mail, 85 web) for Effect::LinkFrame.
inline void Verify(Effect effect, Session& s, int linkEntry = 84)
{
    ScriptedWindow& w = s.window;
    const QString wrapped = QStringLiteral("Say %1Hello%2\r\nthere");
    switch (effect) {
    case Effect::OpenDocument:
    case Effect::Image:
    case Effect::SaveProject:
        CompareDialogTitle(s, QStringLiteral("E88"));
        break;
    case Effect::OpenProject:
        CompareDialogTitle(s, QStringLiteral("E90"));
        break;
    case Effect::BackImage:
        CompareDialogTitle(s, QStringLiteral("E102"));
        break;
    case Effect::BackSound:
        CompareDialogTitle(s, QStringLiteral("E103"));
        break;
    case Effect::ReloadDocument:
        CompareEditor(s, QStringLiteral("Saved text\r\n"));
        break;
    case Effect::Bold:
        CompareEditor(s, wrapped.arg(QStringLiteral("<b>"), QStringLiteral("</b>")));
        break;
    case Effect::Italic:
        CompareEditor(s, wrapped.arg(QStringLiteral("<i>"), QStringLiteral("</i>")));
        break;
    case Effect::AlignLeft:
        CompareEditor(s, wrapped.arg(QStringLiteral("<p align=left>"), QStringLiteral("</p>")));
        break;
    case Effect::CenterParagraph:
        CompareEditor(s, wrapped.arg(QStringLiteral("<p align=center>"), QStringLiteral("</p>")));
        break;
    case Effect::CenterTags:
        CompareEditor(s, wrapped.arg(QStringLiteral("<center>"), QStringLiteral("</center>")));
        break;
    case Effect::Justify:
        CompareEditor(s, wrapped.arg(QStringLiteral("<p align=justify>"), QStringLiteral("</p>")));
        break;
    case Effect::AlignRight:
        CompareEditor(s, wrapped.arg(QStringLiteral("<p align=right>"), QStringLiteral("</p>")));
        break;
    case Effect::Preformatted:
        CompareEditor(
            s, wrapped.arg(QStringLiteral("<pre class='style2'>"), QStringLiteral("</pre>")));
        break;
    case Effect::HardSpace:
        CompareEditor(s, wrapped.arg(QStringLiteral("&nbsp;"), QString()));
        break;
    case Effect::LineBreak:
        CompareEditor(s, wrapped.arg(QStringLiteral("<br />"), QString()));
        break;
    case Effect::Rule:
        CompareEditor(s, wrapped.arg(QStringLiteral("<hr />"), QString()));
        break;
    case Effect::LinkFrame:
        QVERIFY(w.view().FrameVisible(Frame::Input2));
        QCOMPARE(w.view().FrameCaption(Frame::Input2), QStringLiteral("  E%1  ").arg(linkEntry));
        break;
    case Effect::MenuMailLink:
        CompareEditor(s, wrapped.arg(QStringLiteral("<a href=mailto:me@example.org>"),
                                     QStringLiteral("</a>")));
        break;
    case Effect::MenuWebLink:
        CompareEditor(s, wrapped.arg(QStringLiteral("<a href=https://example.org/>"),
                                     QStringLiteral("</a>")));
        break;
    case Effect::Table:
        QVERIFY(w.view().FrameVisible(Frame::Table));
        break;
    case Effect::TextColor:
        QCOMPARE(s.state.foreColor, Rgb(0x123456));
        break;
    case Effect::BackColor:
        QCOMPARE(s.state.backColor, Rgb(0x123456));
        break;
    case Effect::LayOut:
        QVERIFY(w.view().EditorText().contains(QStringLiteral("<newpage>")));
        break;
    case Effect::PublishLines:
    case Effect::PublishBlockquote:
        QCOMPARE(s.state.siteMode, effect == Effect::PublishLines ? 0 : 1);
        QCOMPARE(w.opened.size(), 1);
        QVERIFY(w.opened.at(0).endsWith(QStringLiteral(".html")));
        QVERIFY(QFile::exists(w.opened.at(0)));
        break;
    case Effect::UploadInfo:
        QVERIFY(w.view().FrameVisible(Frame::Info));
        break;
    case Effect::EditLanguage:
        QVERIFY(!w.opened.isEmpty());
        QVERIFY(w.opened.last().endsWith(QStringLiteral("Lang_en.txt")));
        QCOMPARE(w.messages.last().text, QStringLiteral("E144"));
        QCOMPARE(w.ui.lbAli->text(), QStringLiteral("N4"));
        break;
    case Effect::ChangeSkin: {
        QCOMPARE(w.messages.size(), 1);
        QCOMPARE(w.messages.at(0).text, QStringLiteral("E122"));
        const QByteArray next = QByteArray::number(w.variant().Number() % 3 + 1);
        QVERIFY(s.folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith(next + "\r\n"));
        break;
    }
    case Effect::About:
        QCOMPARE(w.aboutShown, 1);
        break;
    case Effect::Help:
        QCOMPARE(w.opened, QStringList{MakerHelpAddress()});
        break;
    case Effect::Exit: {
        QVERIFY(w.HasShutDown());
        QVERIFY(!w.isVisible());
        const QByteArray own = QByteArray::number(w.variant().Number());
        QVERIFY(s.folder.ReadFile(QStringLiteral("KovraPage.ini")).startsWith(own + "\r\n"));
        break;
    }
    }
}

} // namespace kovra::test

Q_DECLARE_METATYPE(kovra::test::Effect)
