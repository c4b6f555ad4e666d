#pragma once

#include "core/view.h"
#include "ui/in_window_frames.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace kovra {

class frmMain;
class MessageTable;
class PictureBox;
class WindowVariant;

// The window's client area: the background the controls lie on. It reports the pointer moving
// over the bare background and every change of its size.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget* parent = nullptr);

Q_SIGNALS:
    void pointerMoved();
    void resized();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The controls of the main window under their design names, which are also their object names
// (StaLab_0, StaSep_1): the editor, the strips of the two bars, the option fields with their
// captions and separators, the status fields, the in-window frames and the timers. The bars'
// buttons and hover frames belong to WindowBars. Only the window's own parts (the View adapter,
// the bars, the window) reach these; the variants and the tests see what frmMain passes on.
struct WindowControls
{
    ClientArea* clientArea = nullptr;
    QPlainTextEdit* txtBody = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtFG = nullptr;
    QComboBox* cboAlignment = nullptr;
    QLineEdit* txtPageW = nullptr;
    QLineEdit* txtLines = nullptr;
    QLineEdit* txtFont = nullptr;
    QLineEdit* txtBot = nullptr;
    QLabel* lbAli = nullptr;
    QLabel* lbPageW = nullptr;
    QLabel* lbLines = nullptr;
    QLabel* lbSize = nullptr;
    QLabel* lbBot = nullptr;
    PictureBox* sep1 = nullptr;
    PictureBox* sep3 = nullptr;
    PictureBox* sep5 = nullptr;
    PictureBox* sep7 = nullptr;
    PictureBox* sep8 = nullptr;
    PictureBox* firBar = nullptr;
    PictureBox* fraBar = nullptr;
    std::array<QLabel*, 3> StaLab{};
    std::array<QLabel*, 2> StaSep{};
    InWindowFrames frames;
    QTimer* Timer1 = nullptr;
    QTimer* Timer3 = nullptr;

    // Creates the controls on window in their stacking order: the client area, then the
    // variant's own chrome, then the shared controls above it.
    void Build(frmMain& window, WindowVariant& variant);
    // The MessageTable texts of the option fields, their captions and the frames' buttons. A
    // title the user or the document set stays as it is; one still at its default (the text
    // the last call put there) changes to the new language's default.
    void ApplyTexts(const MessageTable& messages);
    // The accessible names and descriptions of the editor and the fields, from the MessageTable
    // (part of ApplyTexts).
    void ApplyAccessibleTexts(const MessageTable& messages);
    QString titleDefault;

    InWindowFrame* FrameWidget(Frame frame) const;
};

// A narrow field shows the start of a text that is set for the user, not its end.
void SetFieldText(QLineEdit* field, const QString& text);

} // namespace kovra
