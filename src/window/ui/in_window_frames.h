#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kovra {

// A frame shown over the editor as a small dialog. It is never modal: the rest of the window
// stays usable. Enter presses the focused button, or OK when the focus is in a field; Escape
// presses Cancel (frames without Cancel are just hidden).
class InWindowFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit InWindowFrame(QWidget* parent = nullptr);

    void SetButtons(QPushButton* ok, QPushButton* cancel);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The six frames of the main window with their controls. Places are in twips relative to each
// frame; the window places the frames themselves.
struct InWindowFrames
{
    InWindowFrame* frameMessage = nullptr;
    QLabel* messageIcon = nullptr;
    QLabel* lbmsg = nullptr;
    QPushButton* msgcmdok = nullptr;

    InWindowFrame* frameInput = nullptr;
    QLineEdit* Text = nullptr;
    QPushButton* inputCMDok = nullptr;
    QPushButton* cmdCancel = nullptr;

    InWindowFrame* frameInput2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* input2CMDok = nullptr;
    QPushButton* cmdCancel2 = nullptr;

    InWindowFrame* frameTable = nullptr;
    QLabel* lbAlign = nullptr;
    QComboBox* cbTable = nullptr;
    QLabel* lbTableW = nullptr;
    QLineEdit* txtTabW = nullptr;
    QLabel* Label1 = nullptr; // the "%" after the width
    QLabel* lbBorder = nullptr;
    QLineEdit* txtBorder = nullptr;
    QLabel* lbRow = nullptr;
    QLineEdit* txtRows = nullptr;
    QLabel* lbCols = nullptr;
    QLineEdit* txtCols = nullptr;
    QPushButton* tableCMDok = nullptr;

    InWindowFrame* frameInfo = nullptr;
    QLabel* infoIcon = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* infoCmdOK = nullptr;
    QPushButton* infoCMDConnect = nullptr;
    QPushButton* infoCMDView = nullptr;

    // The problems the check found before publishing; a click on one puts the caret there.
    InWindowFrame* frameCheck = nullptr;
    QListWidget* checkList = nullptr;
    QPushButton* checkCMDPublish = nullptr; // Publish anyway
    QPushButton* checkCMDFix = nullptr;     // Fix what can be fixed
    QPushButton* checkCMDCancel = nullptr;

    // Creates the frames, hidden, as children of parent. lbAlignWidth is 1300 twips (1215 in
    // KovraPage_3).
    void Build(QWidget* parent, double lbAlignWidth = 1300);
};

} // namespace kovra
