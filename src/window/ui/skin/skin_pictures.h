#pragma once

#include <QPixmap>

namespace kovra {

// The hidden picture store of KovraPage_3's skin: picResource(1), a 500 x 40 banner that the
// menu bar stretches over its width, and picResource(2), a 182 x 52 tile that marks the menu
// under the pointer. Both are drawn by the program.
namespace frmPic {

constexpr int PictureCount = 2;
QPixmap picResource(int index); // 1 or 2; a null picture for any other index

} // namespace frmPic

} // namespace kovra
