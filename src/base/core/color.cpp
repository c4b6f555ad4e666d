/*
 * Packs three colour components into one 0xRRGGBB value, unpacks them again, and converts to and
 * from six-digit hex text. Out-of-range components are clamped, not wrapped: ToRgb(300, -5, 16)
 * gives 0xFF0010.
 */
#include "core/color.h"

#include <algorithm>

namespace kovra {

namespace {

Rgb Component(int value)
{
    return static_cast<Rgb>(std::clamp(value, 0, 255));
}

} // namespace

Rgb ToRgb(int red, int green, int blue)
{
    return (Component(red) << 16) | (Component(green) << 8) | Component(blue);
}

int RedOf(Rgb color)
{
    return static_cast<int>((color >> 16) & 0xFF);
}

int GreenOf(Rgb color)
{
    return static_cast<int>((color >> 8) & 0xFF);
}

int BlueOf(Rgb color)
{
    return static_cast<int>(color & 0xFF);
}

QString ColorToHex(Rgb color)
{
    // Width 6 with '0' fill keeps leading zeros, so 0x00FF10 gives "#00FF10".
    return u'#' + QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<Rgb> ColorFromHex(const QString& text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.mid(1);
    if (digits.size() != 6)
        return std::nullopt;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return std::nullopt;
    }
    // The loop above has already checked six hex digits, so the result lies in 0..0xFFFFFF.
    return static_cast<Rgb>(digits.toUInt(nullptr, 16));
}

} // namespace kovra
