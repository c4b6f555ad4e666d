#pragma once

#include <QFont>
#include <QString>

namespace kovra {

// The fonts the window was designed with ("Calibri", "Tahoma", "Verdana", "MS Sans Serif"),
// with metric-compatible or narrow free fonts behind them when the desktop lacks them.
QFont DesignFont(const QString& family, double pointSize, bool bold = false, bool italic = false);

} // namespace kovra
