/*
 * Reads a number from the front of a text, rounds a double to an int, and writes a double as plain
 * decimal text. LeadingNumber and FormatPlainNumber fall back to 0 for a value that is not finite.
 */
#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace kovra {

double LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++fraction;
        }
        // A point is taken only beside a digit: ".5" and "5." are kept, while "-.e3" stops before
        // the point and gives 0.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        // An exponent needs a digit, so "3e" and "3e+" are read as 3.
        if (expDigits > 0)
            i = j;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toString().toDouble(&ok);
    // Overflow such as "1e999" gives 0, not infinity.
    if (!ok || !std::isfinite(value))
        return 0.0;
    return value;
}

int RoundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // Examples: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2; infinities clamp to the int limits below.
    const double rounded = std::nearbyint(value); // default rounding mode is to nearest, ties even
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

QString FormatPlainNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // 1440 prints "1440.000000" and is cut to "1440"; a size below 0.0000005 prints as "0" or
    // "-0", and the check below turns "-0" into 0.
    QString text = QString::number(value, 'f', 6);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    // 0.5 becomes ".5", and -0.25 becomes "-.25".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace kovra
