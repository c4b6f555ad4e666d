/*
 * Builds the two window skins and turns a skin into a Qt style sheet for the menu bar and the
 * drop-down menus. MainWindowSkin and AboutBoxSkin both start from BlueMediaSkin, which sets the
 * name and draws the two pictures, then add their own six colours and two fonts. ApplySkin first
 * writes each picture to a PNG in a per-run temporary folder, because a style sheet loads images
 * only from files. It then hands those paths to SkinStyleSheet, which uses plain background
 * colours wherever a path is empty.
 */
#include "ui/skin/skin.h"

#include "ui/fonts.h"
#include "ui/skin/skin_pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QWidget>

namespace kovra {

namespace {

const QString BlueMedia = QStringLiteral("Blue Media");

// A design font as the desktop resolves it: a style sheet names one family.
QFont SkinFont(const QString& family, double pointSize, bool bold)
{
    QFont font = DesignFont(family, pointSize, bold);
    // QFontInfo reports the family the font database actually matched, so the style sheet names a
    // family that exists rather than one that might be missing and substituted differently.
    font.setFamily(QFontInfo(font).family());
    return font;
}

QString Css(const QColor& color)
{
    // Only red, green and blue are written, so any alpha in a skin colour is dropped.
    return QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString CssFont(const QFont& font)
{
    QString family = font.family();
    // Quotes are stripped because the family is placed inside a double-quoted CSS string.
    family.remove(QLatin1Char('"'));
    return QStringLiteral("font-family: \"%1\"; font-size: %2pt; font-weight: %3;")
        .arg(family)
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
}

QString CssUrl(const QString& file)
{
    // Backslashes become forward slashes so the path reads the same inside url().
    QString path = QDir::fromNativeSeparators(file);
    path.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("url(\"%1\")").arg(path);
}

// A style sheet takes pictures from files only. The skin's pictures are written once per run
// into a private folder that is removed when the program ends.
QString PictureFile(const QPixmap& picture, int index)
{
    // Static, so the folder is made on the first call and kept until the program exits, when
    // QTemporaryDir removes it; the XXXXXX becomes a unique suffix.
    static QTemporaryDir folder(
        QDir(QDir::tempPath()).filePath(QStringLiteral("kovrapage-skin-XXXXXX")));
    if (!folder.isValid() || picture.isNull())
        return {};
    const QString path = folder.filePath(QStringLiteral("picResource%1.png").arg(index));
    // A file already written for this index is reused rather than saved again, so later window
    // loads get the picture from the first save. A failed save returns an empty path, and
    // SkinStyleSheet then falls back to the colours.
    if (!QFileInfo::exists(path) && !picture.save(path, "PNG"))
        return {};
    return path;
}

Skin BlueMediaSkin()
{
    Skin skin;
    skin.name = BlueMedia;
    skin.picture1 = frmPic::picResource(1);
    skin.picture2 = frmPic::picResource(2);
    return skin;
}

} // namespace

Skin MainWindowSkin()
{
    Skin skin = BlueMediaSkin();
    // Index 0 here is "colour 1" in the header's table, so c[4] is the hover background and c[5]
    // the edge.
    skin.colors = {QColor(0, 0, 0),       QColor(0, 0, 0),       QColor(255, 255, 255),
                   QColor(200, 200, 200), QColor(136, 178, 255), QColor(72, 105, 180)};
    skin.font1 = SkinFont(QStringLiteral("Tahoma"), 8, false);
    skin.font2 = SkinFont(QStringLiteral("Verdana"), 8, false);
    return skin;
}

Skin AboutBoxSkin()
{
    Skin skin = BlueMediaSkin();
    skin.colors = {QColor(255, 255, 255), QColor(0, 0, 0),       QColor(255, 255, 255),
                   QColor(200, 200, 210), QColor(136, 178, 255), QColor(72, 105, 180)};
    skin.font1 = SkinFont(QStringLiteral("Verdana"), 8, true);
    // The about box uses the same bold Verdana for its bar and its menus.
    skin.font2 = skin.font1;
    return skin;
}

QString SkinStyleSheet(const Skin& skin, const QString& picture1File, const QString& picture2File)
{
    const auto& c = skin.colors;
    QString name = skin.name;
    name.remove(QStringLiteral("*/"));
    QString sheet = QStringLiteral("/* skin: %1 */\n").arg(name);

    sheet += QStringLiteral("QMenuBar { %1 color: %2; ").arg(CssFont(skin.font1), Css(c[1]));
    // With all four border widths set to 0, the whole picture becomes the middle part of the
    // border image and is stretched in both directions over the bar.
    if (picture1File.isEmpty())
        sheet += QStringLiteral("background-color: %1; ").arg(Css(c[4]));
    else
        sheet +=
            QStringLiteral("border-image: %1 0 0 0 0 stretch stretch; ").arg(CssUrl(picture1File));
    sheet += QStringLiteral("}\n");
    // Items are transparent so the bar's picture or colour shows through behind each caption.
    sheet += QStringLiteral("QMenuBar::item { background: transparent; color: %1; "
                            "padding: 3px 9px; }\n")
                 .arg(Css(c[1]));
    sheet += QStringLiteral("QMenuBar::item:selected, QMenuBar::item:pressed { color: %1; ")
                 .arg(Css(c[0]));
    if (picture2File.isEmpty())
        sheet += QStringLiteral("background-color: %1; ").arg(Css(c[5]));
    else
        sheet +=
            QStringLiteral("border-image: %1 0 0 0 0 stretch stretch; ").arg(CssUrl(picture2File));
    sheet += QStringLiteral("}\n");

    sheet += QStringLiteral("QMenu { %1 color: %2; background-color: %3; border: 1px solid %4; "
                            "padding: 2px; }\n")
                 .arg(CssFont(skin.font2), Css(c[1]), Css(c[2]), Css(c[5]));
    // The transparent 1px border gives every item the same box size as a selected item, which has
    // a visible border, so captions do not shift on hover.
    sheet += QStringLiteral("QMenu::item { padding: 4px 24px 4px 10px; "
                            "border: 1px solid transparent; }\n");
    sheet += QStringLiteral("QMenu::item:selected { background-color: %1; border: 1px solid %2; "
                            "color: %3; }\n")
                 .arg(Css(c[4]), Css(c[5]), Css(c[1]));
    sheet += QStringLiteral("QMenu::item:disabled { color: %1; }\n").arg(Css(c[3]));
    sheet += QStringLiteral("QMenu::separator { height: 1px; background: %1; margin: 3px 6px; }\n")
                 .arg(Css(c[3]));
    return sheet;
}

void ApplySkin(QWidget& window, const Skin& skin)
{
    // Both picture files are written, or reused, before the sheet is built; a sheet set on the
    // window also applies to its child menus.
    window.setStyleSheet(
        SkinStyleSheet(skin, PictureFile(skin.picture1, 1), PictureFile(skin.picture2, 2)));
}

} // namespace kovra
