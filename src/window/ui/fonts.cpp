/*
 * Maps each design family to a list of free families: the preferred one first, then the ones QFont
 * tries next when it is missing.
 */
#include "ui/fonts.h"

#include <QStringList>

namespace kovra {

namespace {

// The free font first, then what stands in should its package be missing.
QStringList FamiliesFor(const QString& family)
{
    if (family == QLatin1String("Verdana"))
        return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    if (family == QLatin1String("Calibri") || family == QLatin1String("Tahoma"))
        return {QStringLiteral("Carlito"), QStringLiteral("Liberation Sans Narrow"),
                QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    // Any other family, "MS Sans Serif" included, gets the Verdana list.
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
}

} // namespace

QString DesignFontFamily(const QString& family)
{
    // Every branch returns at least two names, so constFirst always has an element. It gives the
    // preferred name even when that font is not installed.
    return FamiliesFor(family).constFirst();
}

QFont DesignFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font;
    // Qt tries the families in this order, taking the first one installed.
    font.setFamilies(FamiliesFor(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace kovra
