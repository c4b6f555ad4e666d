#include "ui/fonts.h"

#include <QStringList>

namespace kovra {

QFont DesignFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QStringList families{family};
    if (family == QLatin1String("Calibri"))
        families << QStringLiteral("Carlito");
    // The narrow design fonts are closest to the condensed free face; the wide ones to the
    // regular one.
    if (family == QLatin1String("Verdana"))
        families << QStringLiteral("DejaVu Sans");
    families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("Liberation Sans")
             << QStringLiteral("DejaVu Sans");
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace kovra
