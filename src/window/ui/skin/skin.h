#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <array>

class QWidget;

namespace kovra {

// A window skin: its name, six colours, two fonts and two pictures. The skinner turns it into a
// Qt style sheet for the window's menu bar and drop-down menus:
//   colour 1  caption of the menu under the pointer (drawn on picture 2)
//   colour 2  captions of the menu bar and of the drop-down items
//   colour 3  background of the drop-down menus
//   colour 4  separators between drop-down items and captions of disabled items
//   colour 5  background of the drop-down item under the pointer
//   colour 6  edge of the drop-down menus and of the item under the pointer
//   font 1    the menu bar; font 2 the drop-down menus
//   picture 1 stretched over the menu bar; picture 2 behind the menu under the pointer
struct Skin
{
    QString name;
    std::array<QColor, 6> colors;
    QFont font1;
    QFont font2;
    QPixmap picture1;
    QPixmap picture2;
};

// GO_LoadSkins of frmMain and of frmAbout: the "Blue Media" skin with each window's settings,
// created afresh at every call.
Skin MainWindowSkin();
Skin AboutBoxSkin();

// The style sheet of a skin whose pictures lie in the given files. An empty file name leaves
// that picture out (the colours then carry the look alone).
QString SkinStyleSheet(const Skin& skin, const QString& picture1File, const QString& picture2File);

// The skinner: gives the window the look of the skin. Called once per window load.
void ApplySkin(QWidget& window, const Skin& skin);

} // namespace kovra
