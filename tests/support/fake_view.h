/*
 * Implements every View override over plain public fields, so a test sets up state by assigning
 * fields and then reads back what a command did. Editor calls move selStart and selLength the way
 * a caret would, and frame calls go through a map keyed by Frame. Each Ask method records its
 * request, where it keeps one, before taking the next queued answer, and falls back to a
 * cancel-like result when the queue is empty. Counters such as beeps, editorReplacements and
 * processEventsCalls only grow, so tests compare them with the number of calls they expect.
 */
#pragma once

// A scripted View for tests: the editor is a string with a selection, dialogs answer from queues,
// and everything the commands show or start is recorded.

#include "core/view.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QQueue>

namespace kovra::test {

class FakeView : public View
{
public:
    // Editor: text with CR LF line ends, selection [selStart, selStart + selLength).
    QString text;
    // An index into text where the selection or caret starts; selLength zero means a bare caret
    // with nothing selected.
    qsizetype selStart = 0;
    qsizetype selLength = 0;

    // OptionText returns these starting values until a command or test overwrites them; a field
    // missing from the map reads as an empty string.
    QMap<OptionField, QString> options{
        {OptionField::Title, QStringLiteral("HTML Title")},
        {OptionField::Lines, QStringLiteral("40")},
        {OptionField::Font, QStringLiteral("12")},
        {OptionField::PageWidth, QStringLiteral("80%")},
        {OptionField::BottomText, QStringLiteral("by KovraSystems")},
        {OptionField::Alignment, QStringLiteral("Original")},
    };
    Rgb sampleFore = 0x000000, sampleBack = 0xFFFFFF;
    // Three status fields, indexed 0 to 2; StatusText and SetStatusText ignore any other index.
    QString status[3];
    bool blinking = false;
    int processEventsCalls = 0;

    struct FrameState
    {
        bool visible = false;
        QString caption;
        QString input;
    };
    // A frame gets an entry here on its first ShowFrame or HideFrame; the const readers use
    // value(), so a frame never touched reads as hidden, with empty caption and input.
    QMap<Frame, FrameState> frames;
    QString messageText, infoText;
    TableFields table{QStringLiteral("80"), QStringLiteral("1"), QStringLiteral("1"),
                      QStringLiteral("1"), QStringLiteral("left")};

    // Dialog answers, taken in order; an empty queue answers "cancelled".
    QQueue<QString> openFileAnswers, saveFileAnswers;
    // A queued std::nullopt answers "cancelled" just as an empty queue does, so a test can cancel
    // after earlier real answers.
    QQueue<std::optional<Rgb>> colorAnswers;
    QQueue<std::optional<QString>> textAnswers;
    QList<FileDialogRequest> fileRequests;
    QList<Rgb> colorStarts;

    struct Message
    {
        MessageIcon icon;
        QString title, text;
    };
    QList<Message> messages;
    int beeps = 0;
    QStringList checkLines;
    bool checkCanPublish = false;
    int editorReplacements = 0;
    QStringList opened;
    // The program and arguments of each StartDetached call, in call order.
    QList<QPair<QString, QStringList>> started;
    // False: OpenWithDesktop and StartDetached find nothing to start (no handler, no program).
    bool desktopWorks = true;
    int languageApplied = 0, aboutShown = 0;
    double placeLeft = 100, placeTop = 200, placeWidth = 14500, placeHeight = 9000;

    // Helpers for tests.
    void select(qsizetype start, qsizetype length)
    {
        selStart = start;
        selLength = length;
    }
    void selectText(const QString& word)
    {
        // word must occur in text: indexOf gives -1 otherwise, and selStart takes that value.
        selStart = text.indexOf(word);
        selLength = word.size();
    }

    QString EditorText() const override { return text; }
    void SetEditorText(const QString& t) override
    {
        text = t;
        // Leaves the caret after the last character with nothing selected.
        selStart = text.size();
        selLength = 0;
    }
    QString SelectedText() const override { return text.mid(selStart, selLength); }
    void ReplaceSelection(const QString& t) override
    {
        text.replace(selStart, selLength, t);
        // The caret moves past the inserted text: with "Say Hello" and select(4, 5), replacing
        // with "<b>Hello</b>" (12 characters) leaves selStart at 16.
        selStart += t.size();
        selLength = 0;
    }
    QString OptionText(OptionField f) const override { return options.value(f); }
    void SetOptionText(OptionField f, const QString& t) override { options[f] = t; }
    void SetSampleColors(Rgb fore, Rgb back) override
    {
        sampleFore = fore;
        sampleBack = back;
    }
    QString StatusText(int field) const override
    {
        return field >= 0 && field < 3 ? status[field] : QString();
    }
    void SetStatusText(int field, const QString& t) override
    {
        if (field >= 0 && field < 3)
            status[field] = t;
    }
    void StartBusyBlink() override { blinking = true; }
    void StopBusyBlink() override { blinking = false; }
    void ProcessEvents() override { ++processEventsCalls; }
    void ShowFrame(Frame f, const QString& caption) override
    {
        frames[f].visible = true;
        frames[f].caption = caption;
        // Each ShowFrame starts the frame with empty input, so a test that needs typed input sets
        // frames[f].input after the frame is shown.
        frames[f].input.clear();
    }
    void HideFrame(Frame f) override { frames[f].visible = false; }
    bool FrameVisible(Frame f) const override { return frames.value(f).visible; }
    QString FrameCaption(Frame f) const override { return frames.value(f).caption; }
    QString FrameInputText(Frame f) const override { return frames.value(f).input; }
    void SetMessageText(const QString& t) override { messageText = t; }
    void SetInfoText(const QString& t) override { infoText = t; }
    TableFields TableFieldValues() const override { return table; }
    void SetCheckProblems(const QStringList& lines, bool canPublish) override
    {
        checkLines = lines;
        checkCanPublish = canPublish;
    }
    void PutCaret(qsizetype position) override
    {
        selStart = position;
        selLength = 0;
    }
    // Unlike SetEditorText, this leaves selStart and selLength as they were and counts the call in
    // editorReplacements.
    void ReplaceEditorText(const QString& t) override
    {
        text = t;
        ++editorReplacements;
    }
    QString AskOpenFile(const FileDialogRequest& r) override
    {
        fileRequests.append(r);
        // The request is kept even when no answer is queued; an empty QString then stands for a
        // cancelled dialog.
        return openFileAnswers.isEmpty() ? QString() : openFileAnswers.dequeue();
    }
    QString AskSaveFile(const FileDialogRequest& r) override
    {
        fileRequests.append(r);
        return saveFileAnswers.isEmpty() ? QString() : saveFileAnswers.dequeue();
    }
    std::optional<Rgb> AskColor(Rgb start) override
    {
        colorStarts.append(start);
        return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.dequeue();
    }
    // The title and prompt are neither recorded nor checked, unlike the question text in
    // AskChoice.
    std::optional<QString> AskText(const QString&, const QString&) override
    {
        return textAnswers.isEmpty() ? std::nullopt : textAnswers.dequeue();
    }
    void ShowMessage(MessageIcon icon, const QString& title, const QString& t) override
    {
        messages.append({icon, title, t});
    }
    // Questions are recorded; the answers come from choiceAnswers (none: the box was closed).
    QQueue<int> choiceAnswers;
    QList<QPair<QString, QStringList>> questions;
    int AskChoice(const QString&, const QString& t, const QStringList& buttons,
                  int escapeButton) override
    {
        questions.append({t, buttons});
        // With no queued answer, returns escapeButton, the index the caller passed for closing the
        // box.
        return choiceAnswers.isEmpty() ? escapeButton : choiceAnswers.dequeue();
    }
    void Beep() override { ++beeps; }
    bool OpenWithDesktop(const QString& target) override
    {
        opened.append(target);
        // The target is recorded whether or not the call reports success.
        return desktopWorks;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        started.append({program, arguments});
        return desktopWorks;
    }
    void ApplyLanguage() override { ++languageApplied; }
    void ShowAbout() override { ++aboutShown; }
    void WindowPlaceTwips(double& l, double& t, double& w, double& h) const override
    {
        // Reports the fixed place fields; tests change those fields to vary the window position
        // the commands see.
        l = placeLeft;
        t = placeTop;
        w = placeWidth;
        h = placeHeight;
    }
};

} // namespace kovra::test
