#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kovra {

struct SharedState;
class View;

// The About box: title, version, credits line, the maker's other sites and the help page.
// Created fresh for every showing (so it always speaks the current language) and shown
// modally; Enter and Escape both close it. Addresses open through the View, like every other
// hand-off to the desktop.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    frmAbout(SharedState& state, View& view, QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Label1 = nullptr; // credits line; a click writes a mail to the maker
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdKeys = nullptr; // the keyboard help

    // The version text: entry 74, a space and the program's version.
    static QString VersionText(const SharedState& state);
    static QString MakerMailAddress();

private:
    SharedState& m_state;
    View& m_view;
};

} // namespace kovra
