#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

namespace kovra::Pictures {

// The desktop's icon theme when it has one; otherwise (offscreen, bare X servers) the Adwaita
// theme below /usr/share/icons. Call once after the application object exists.
void EnsureIconTheme();

// ImageList1: 57 pictures counted from 1. Images 1-33 are the tool-bar buttons (slot i shows
// image i + 1), 34-39 the option-bar buttons, 42 leaving the program, 43 the language menu and
// 44-57 the language flags keyed "pea", "it", "en", "uk", "fr", "ge", "es", "sp", "pr", "ru",
// "be", "ca", "nl", "am". Theme pictures where the theme has one, drawn pictures otherwise.
constexpr int ImageList1Count = 57;
constexpr int FirstFlagImage = 44;
QPixmap ImageList1(int image, int size);
// The key of an image (the flag images carry one), empty for the others.
QString ImageList1Key(int image);

// ImageList2: the lit pictures of the tool-bar buttons (42 images, image i + 1 for slot i).
constexpr int ImageList2Count = 42;
QPixmap ImageList2(int image, int size);

// The small divider shown by sep1, sep3, sep5, sep7 and sep8 on the option bar.
QPixmap OptionSeparator(int size);

// The flag picture for a language code: the first two letters of the code, in lower case,
// against the flag keys; the "pea" flag when none matches.
QString FlagKey(const QString& languageCode);
int FlagImage(const QString& languageCode); // image number in ImageList1 (44..57)
QPixmap FlagPicture(const QString& languageCode, int width, int height);

// The five decorative pieces that frame KovraPage_2's working area (1 top-left corner,
// 2 top banner, 3 left strip, 4 bottom-left corner, 5 bottom strip), drawn to any size.
void PaintDecorativePiece(QPainter& painter, int piece, const QRect& rect);

// The program's own picture (window icon, About box).
QPixmap ProgramPicture(int size);
QIcon ProgramIcon();

// Pictures of the in-window frames.
QPixmap MessagePicture(int size);
QPixmap InfoPicture(int size);

// Chrome colour of the frames and of KovraPage_1 and _3.
constexpr unsigned ChromeRgb = 0x99BBEA; // red 153, green 187, blue 234

} // namespace kovra::Pictures
