/*
 * Produces every picture the window shows: the numbered tool-bar and option-bar images, their lit
 * variants, language flags, the decorative frame pieces, the program icon and the in-window
 * message pictures. ImageList1 resolves a number first against the flag range, then against Specs,
 * trying a theme icon, then a drawn picture, then a lettered tile; ImageList2 passes that result
 * through Lit. Every picture starts from a transparent Canvas and is painted with fractions of the
 * requested size, so one routine serves all sizes. The theme lookups depend on the theme name and
 * search paths that EnsureIconTheme sets, so it runs before them.
 */
#include "ui/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace kovra::Pictures {

namespace {

// Pictures the program draws itself where no theme icon fits.
enum class Drawn {
    // Means the entry has no drawn picture: PaintDrawn does nothing for it, and ImageList1 then
    // falls back to the lettered tile.
    None,
    Separator,
    LineBreak,
    HardSpace,
    Rule,
    Table,
    TextColor,
    BackColor,
};

// ImageList1 tries the three fields in order (themeName, then drawn, then letters); the entry for
// image n sits at index n - 1.
struct ImageSpec
{
    const char* themeName; // freedesktop icon name, or nullptr
    // With a non-null themeName this is used only when the theme lacks that name, as for image 33
    // (insert-table, else Drawn::Table).
    Drawn drawn;           // drawn picture (also the fallback when the theme lacks the name)
    const char* letters;   // last resort: a labelled tile
};

// ImageList1, images 1..43; the flags (44..57) are drawn from their keys.
constexpr std::array<ImageSpec, 43> Specs{{
    {"document-open", Drawn::None, "Op"},              // 1  slot 0 open a document
    {"document-page-setup", Drawn::None, "Pg"},        // 2  slot 1 lay out pages
    {"text-html", Drawn::None, "H"},                   // 3  slot 2 publish, line breaks
    {"web-browser", Drawn::None, "W"},                 // 4  slot 3 (hidden)
    {"document-send", Drawn::None, "S"},               // 5  slot 4 (hidden)
    {"folder-remote", Drawn::None, "Up"},              // 6  slot 5 upload information
    {nullptr, Drawn::Separator, ""},                   // 7  slot 6 separator
    {"view-refresh", Drawn::None, "R"},                // 8  slot 7 reload
    {"format-text-bold", Drawn::None, "B"},            // 9  slot 8 bold
    {"format-text-italic", Drawn::None, "I"},          // 10 slot 9 italic
    {nullptr, Drawn::LineBreak, "br"},                 // 11 slot 10 line break
    {nullptr, Drawn::HardSpace, "sp"},                 // 12 slot 11 hard space
    {"document-save-as", Drawn::None, "Sv"},           // 13 slot 12 save the project
    {nullptr, Drawn::Separator, ""},                   // 14 slot 13 separator
    {"mail-message-new", Drawn::None, "@"},            // 15 slot 14 mail link
    {"insert-link", Drawn::None, "L"},                 // 16 slot 15 web link
    {nullptr, Drawn::Separator, ""},                   // 17 slot 16 separator
    {"insert-image", Drawn::None, "Im"},               // 18 slot 17 image
    {"help-browser", Drawn::None, "?"},                // 19 slot 18 help
    {nullptr, Drawn::Separator, ""},                   // 20 slot 19 separator
    {"format-justify-left", Drawn::None, "Le"},        // 21 slot 20 align left
    {"format-justify-center", Drawn::None, "Ce"},      // 22 slot 21 centre
    {"format-justify-fill", Drawn::None, "Ju"},        // 23 slot 22 justify
    {"format-justify-right", Drawn::None, "Ri"},       // 24 slot 23 align right
    {"folder-open", Drawn::None, "Pr"},                // 25 slot 24 open a project
    {nullptr, Drawn::Rule, "hr"},                      // 26 slot 25 horizontal rule
    {"utilities-terminal", Drawn::None, "Pre"},        // 27 slot 26 preformatted
    {"format-indent-more", Drawn::None, "Q"},          // 28 slot 27 publish, block quotations
    {"preferences-desktop-locale", Drawn::None, "La"}, // 29 slot 28 edit the language file
    {"help-about", Drawn::None, "i"},                  // 30 slot 29 About box
    {"emblem-system", Drawn::None, "*"},               // 31 slot 30 (hidden)
    {"preferences-desktop-theme", Drawn::None, "Sk"},  // 32 slot 31 change skin
    {"insert-table", Drawn::Table, "Tb"},              // 33 slot 32 table
    {nullptr, Drawn::TextColor, "A"},                  // 34 option 0 text colour
    {nullptr, Drawn::BackColor, "Bg"},                 // 35 option 1 background colour
    {"image-x-generic", Drawn::None, "BI"},            // 36 option 2 background picture
    {"mail-unread", Drawn::None, "@"},                 // 37 option 3 bottom-text mail address
    {"web-browser", Drawn::None, "W"},                 // 38 option 4 bottom-text web address
    {"audio-x-generic", Drawn::None, "So"},            // 39 option 5 background sound
    {"document-properties", Drawn::None, "P"},         // 40
    {"preferences-system", Drawn::None, "S"},          // 41
    {"application-exit", Drawn::None, "X"},            // 42 leaving the program
    {"preferences-desktop-locale", Drawn::None, "La"}, // 43 language menu
}};

// The order fixes the flag image numbers: the key at index i is image FirstFlagImage + i, so "pea"
// is 44 and "am" is 57. The 14 keys fill 44..57 exactly, and FlagImage and ImageList1Key both
// depend on this order.
constexpr std::array<const char*, 14> FlagKeys{"pea", "it", "en", "uk", "fr", "ge", "es",
                                               "sp",  "pr", "ru", "be", "ca", "nl", "am"};

// Shared dark colour for outlines, strokes and letters in tiles and drawn pictures.
const QColor Ink(60, 60, 60);

// Clamps both sides to at least 1, so a zero or negative size still gives a pixmap a QPainter can
// open; the transparent fill lets unpainted areas show the bar behind.
QPixmap Canvas(int width, int height)
{
    QPixmap pixmap(qMax(1, width), qMax(1, height));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// Pixel size, not point size, so letters scale with the pixmap whatever the screen density. The
// size is truncated and clamped to 1 so tiny pictures still get a valid font.
QFont PictureFont(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, static_cast<int>(pixelSize)));
    font.setBold(bold);
    return font;
}

// The 1.5 inset puts the 1-pixel border on pixel centres. Labels longer than two letters get a
// smaller font: at size 24, "Pre" gets 24*0.32 = 7.68, i.e. 7 px, while "Op" gets 24*0.42 = 10.08,
// i.e. 10 px.
void PaintTile(QPainter& p, int size, const QString& letters)
{
    const QRectF r(1.5, 1.5, size - 3, size - 3);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(250, 250, 250));
    fill.setColorAt(1, QColor(214, 220, 230));
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 3, 3);
    p.setFont(PictureFont(size * (letters.size() > 2 ? 0.32 : 0.42), true));
    p.setPen(Ink);
    p.drawText(r, Qt::AlignCenter, letters);
}

// Coordinates are fractions of the size, and s is a double, so each drawing scales without integer
// rounding.
void PaintDrawn(QPainter& p, Drawn kind, int size)
{
    const double s = size;
    switch (kind) {
    case Drawn::Separator: {
        // Centres a 1-pixel line on a pixel column: at size 24, x = 11.5 fills column 11 dark and
        // x + 1 fills column 12 light, giving a two-tone groove.
        const double x = std::floor(s / 2) - 0.5;
        p.setPen(QPen(QColor(110, 120, 135), 1));
        p.drawLine(QPointF(x, s * 0.1), QPointF(x, s * 0.9));
        p.setPen(QPen(QColor(255, 255, 255, 220), 1));
        p.drawLine(QPointF(x + 1, s * 0.1), QPointF(x + 1, s * 0.9));
        break;
    }
    case Drawn::LineBreak: {
        // A return arrow: down from the top right, then left.
        QPainterPath path;
        path.moveTo(s * 0.78, s * 0.18);
        path.lineTo(s * 0.78, s * 0.62);
        path.lineTo(s * 0.28, s * 0.62);
        p.setPen(QPen(Ink, s / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // The head is filled separately so it can take a colour of its own. It spans x 0.14..0.36
        // and so covers the shaft's rounded end at 0.28.
        QPainterPath head;
        head.moveTo(s * 0.14, s * 0.62);
        head.lineTo(s * 0.36, s * 0.45);
        head.lineTo(s * 0.36, s * 0.79);
        head.closeSubpath();
        p.setBrush(QColor(52, 101, 164));
        p.setPen(Qt::NoPen);
        p.drawPath(head);
        break;
    }
    case Drawn::HardSpace: {
        // An open box under the baseline, the usual sign for a visible space.
        p.setPen(QPen(Ink, s / 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        // Draws the box open at the top: up-left side, bottom, up-right side.
        path.moveTo(s * 0.15, s * 0.5);
        path.lineTo(s * 0.15, s * 0.72);
        path.lineTo(s * 0.85, s * 0.72);
        path.lineTo(s * 0.85, s * 0.5);
        p.drawPath(path);
        p.setPen(QPen(QColor(52, 101, 164), s / 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.3, s * 0.3), QPointF(s * 0.7, s * 0.3));
        break;
    }
    case Drawn::Rule: {
        p.setPen(QPen(QColor(150, 150, 150), s / 16));
        // Four grey text lines, two above and two below the gap that the dark bar fills at
        // 0.47..0.58.
        for (double y : {0.22, 0.34, 0.72, 0.84})
            p.drawLine(QPointF(s * 0.15, s * y), QPointF(s * 0.85, s * y));
        QLinearGradient bar(0, s * 0.48, 0, s * 0.58);
        bar.setColorAt(0, QColor(90, 90, 90));
        bar.setColorAt(1, QColor(40, 40, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(s * 0.06, s * 0.47, s * 0.88, s * 0.11), 1, 1);
        break;
    }
    case Drawn::Table: {
        // Fills the white body first, then the blue top third, then strokes the border and grid
        // last so the fills cannot cover them.
        const QRectF r(s * 0.1, s * 0.15, s * 0.8, s * 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(r);
        p.setBrush(QColor(114, 159, 207));
        p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / 3));
        p.setPen(QPen(Ink, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        // With i = 1 and 2, this draws two inner horizontal and two inner vertical lines, giving a
        // 3-by-3 grid.
        for (int i = 1; i < 3; ++i) {
            const double y = r.top() + r.height() * i / 3;
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            const double x = r.left() + r.width() * i / 3;
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
        break;
    }
    case Drawn::TextColor: {
        // A pale tile under the letter: the dark letter alone vanishes on the dark bars.
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(250, 250, 245));
        p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.12, s * 0.12);
        p.setFont(PictureFont(s * 0.68, true));
        p.setPen(Ink);
        // The text box is raised by 0.06s and is 0.8s tall, so the letter sits above the red bar
        // drawn at 0.76s..0.92s.
        p.drawText(QRectF(0, -s * 0.06, s, s * 0.8), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(204, 0, 0));
        p.drawRect(QRectF(s * 0.12, s * 0.76, s * 0.76, s * 0.16));
        break;
    }
    case Drawn::BackColor: {
        const QRectF r(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
        // A diagonal gradient from the top left to the bottom right; the letter below still uses
        // the Ink pen set just before.
        QLinearGradient fill(r.topLeft(), r.bottomRight());
        fill.setColorAt(0, QColor(252, 233, 79));
        fill.setColorAt(0.5, QColor(138, 226, 52));
        fill.setColorAt(1, QColor(114, 159, 207));
        p.setPen(QPen(Ink, 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, 2, 2);
        p.setFont(PictureFont(s * 0.45, true));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("a"));
        break;
    }
    case Drawn::None:
        break;
    }
}

// Each edge is computed as left + width*i/n rather than from a fixed stripe width, so rounding
// spreads across stripes and they meet r's far edge with no gap. For width 24 and n = 9, the edges
// are 0,2,5,8,10,13,16,18,21,24. An empty list draws nothing.
void Stripes(QPainter& p, const QRect& r, const QList<QColor>& colors, bool vertical)
{
    const int n = static_cast<int>(colors.size());
    for (int i = 0; i < n; ++i) {
        if (vertical) {
            const int x0 = r.left() + r.width() * i / n, x1 = r.left() + r.width() * (i + 1) / n;
            p.fillRect(QRect(x0, r.top(), x1 - x0, r.height()), colors[i]);
        } else {
            const int y0 = r.top() + r.height() * i / n, y1 = r.top() + r.height() * (i + 1) / n;
            p.fillRect(QRect(r.left(), y0, r.width(), y1 - y0), colors[i]);
        }
    }
}

// Any key not matched below, including "pea" and an empty key, gets the six-stripe rainbow. Every
// flag then gets the same faint frame.
void PaintFlag(QPainter& p, const QString& key, const QRect& r)
{
    const QColor red(206, 17, 38), white(Qt::white), blue(0, 56, 147), green(0, 146, 70);
    const QColor yellow(252, 209, 22), black(Qt::black);
    if (key == QLatin1String("it")) {
        Stripes(p, r, {green, white, red}, true);
    } else if (key == QLatin1String("fr")) {
        Stripes(p, r, {blue, white, red}, true);
    } else if (key == QLatin1String("be")) {
        Stripes(p, r, {black, yellow, red}, true);
    } else if (key == QLatin1String("ge")) {
        Stripes(p, r, {black, QColor(221, 0, 0), QColor(255, 206, 0)}, false);
    } else if (key == QLatin1String("ru")) {
        Stripes(p, r, {white, QColor(0, 57, 166), QColor(213, 43, 30)}, false);
    } else if (key == QLatin1String("nl")) {
        Stripes(p, r, {QColor(174, 28, 40), white, QColor(33, 70, 139)}, false);
    } else if (key == QLatin1String("es") || key == QLatin1String("sp")) {
        Stripes(p, r, {QColor(170, 21, 27), yellow, yellow, QColor(170, 21, 27)}, false);
    } else if (key == QLatin1String("ca")) {
        Stripes(p, r, {yellow, red, yellow, red, yellow, red, yellow, red, yellow}, false);
    } else if (key == QLatin1String("pr")) {
        // A red field with a green left two-fifths, and a yellow disc centred on their boundary;
        // the disc's diameter is half the height.
        p.fillRect(r, red);
        p.fillRect(QRect(r.left(), r.top(), r.width() * 2 / 5, r.height()), QColor(0, 102, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        const double d = r.height() * 0.5;
        p.drawEllipse(QPointF(r.left() + r.width() * 2.0 / 5, r.center().y() + 0.5), d / 2, d / 2);
    } else if (key == QLatin1String("en")) {
        p.fillRect(r, white);
        // The cross arms are a fifth of the height thick, with at least 2 px; at height 16 that is
        // 3 px.
        const int t = qMax(2, r.height() / 5);
        p.fillRect(QRect(r.left(), r.center().y() - t / 2, r.width(), t), red);
        p.fillRect(QRect(r.center().x() - t / 2, r.top(), t, r.height()), red);
    } else if (key == QLatin1String("uk")) {
        p.fillRect(r, QColor(1, 33, 105));
        // Clipping keeps the wide diagonal pens inside r; save/restore confines the clip to the
        // diagonals. The +1 corners are needed because QRect's right() and bottom() lie one pixel
        // inside left + width.
        p.save();
        p.setClipRect(r);
        const QPointF tl = r.topLeft(), br = QPointF(r.right() + 1, r.bottom() + 1);
        const QPointF tr(r.right() + 1, r.top()), bl(r.left(), r.bottom() + 1);
        p.setPen(QPen(white, r.height() / 4.0));
        p.drawLine(tl, br);
        p.drawLine(tr, bl);
        p.setPen(QPen(QColor(200, 16, 46), r.height() / 10.0));
        p.drawLine(tl, br);
        p.drawLine(tr, bl);
        p.restore();
        // The white band is wider than the red band over it, so white edges remain. At height 16,
        // w = 5 and t = 3.
        const int w = qMax(3, r.height() / 3), t = qMax(2, r.height() / 5);
        p.fillRect(QRect(r.left(), r.center().y() - w / 2, r.width(), w), white);
        p.fillRect(QRect(r.center().x() - w / 2, r.top(), w, r.height()), white);
        p.fillRect(QRect(r.left(), r.center().y() - t / 2, r.width(), t), QColor(200, 16, 46));
        p.fillRect(QRect(r.center().x() - t / 2, r.top(), t, r.height()), QColor(200, 16, 46));
    } else if (key == QLatin1String("am")) {
        QList<QColor> stripes;
        // Even i gets the red colour, so stripes 0 and 12, the first and the last, are red. The
        // canton below spans 7/13 of the height, the top seven stripes.
        for (int i = 0; i < 13; ++i)
            stripes.append(i % 2 ? white : QColor(178, 34, 52));
        Stripes(p, r, stripes, false);
        const QRect canton(r.left(), r.top(), r.width() * 2 / 5, r.height() * 7 / 13);
        p.fillRect(canton, QColor(60, 59, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawEllipse(QPointF(canton.left() + canton.width() * (col + 0.5) / 3,
                                      canton.top() + canton.height() * (row + 0.5) / 3),
                              0.7, 0.7);
    } else {
        // "pea": the rainbow flag that stands for any language without a flag of its own.
        Stripes(p, r,
                {QColor(102, 45, 145), QColor(0, 114, 188), QColor(0, 166, 81), QColor(255, 242, 0),
                 QColor(247, 148, 29), QColor(237, 28, 36)},
                false);
    }
    // Inset by half a pixel so the 1-pixel frame falls inside r and is not clipped.
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

// Paints the glow, then the picture over it. SourceAtop then lays the white wash only where pixels
// are already painted, so fully transparent pixels stay transparent.
QPixmap Lit(const QPixmap& normal)
{
    // The lit picture: brighter, with a soft warm glow behind it.
    QPixmap lit = Canvas(normal.width(), normal.height());
    QPainter p(&lit);
    Prepare(p);
    // The radius is half the width, so on a square picture the glow fades to nothing at the edge
    // midpoints and is absent in the corners.
    QRadialGradient glow(QPointF(lit.width() / 2.0, lit.height() / 2.0), lit.width() / 2.0);
    glow.setColorAt(0, QColor(255, 240, 150, 200));
    glow.setColorAt(1, QColor(255, 240, 150, 0));
    p.fillRect(lit.rect(), glow);
    p.drawPixmap(0, 0, normal);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(lit.rect(), QColor(255, 255, 255, 70));
    return lit;
}

} // namespace

// The fallback theme is always set. The theme name is replaced only when there is none or only
// "hicolor", and /usr/share/icons is appended only if it exists and is not already listed.
void EnsureIconTheme()
{
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor")) {
        QStringList paths = QIcon::themeSearchPaths();
        const QString shared = QStringLiteral("/usr/share/icons");
        if (!paths.contains(shared) && QFileInfo(shared).isDir()) {
            paths.append(shared);
            QIcon::setThemeSearchPaths(paths);
        }
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
}

// Flags are checked first because they have no Specs entry. Numbers outside 1..57 (0, negatives,
// 58) give a "?" tile. Image 11 has no theme name, so it always draws Drawn::LineBreak.
QPixmap ImageList1(int image, int size)
{
    QPixmap pixmap = Canvas(size, size);
    QPainter p(&pixmap);
    Prepare(p);
    if (image >= FirstFlagImage && image <= ImageList1Count) {
        // The flag is two-thirds of the size high and centred vertically: at size 24, h = 16 and y
        // = 4.
        const int h = size * 2 / 3;
        PaintFlag(p, ImageList1Key(image), QRect(0, (size - h) / 2, size, h));
        return pixmap;
    }
    if (image < 1 || image > static_cast<int>(Specs.size())) {
        PaintTile(p, size, QStringLiteral("?"));
        return pixmap;
    }
    const ImageSpec& spec = Specs[static_cast<size_t>(image - 1)];
    if (spec.themeName) {
        const QString name = QString::fromLatin1(spec.themeName);
        if (QIcon::hasThemeIcon(name)) {
            QIcon::fromTheme(name).paint(&p, QRect(0, 0, size, size));
            return pixmap;
        }
    }
    if (spec.drawn != Drawn::None)
        PaintDrawn(p, spec.drawn, size);
    else
        PaintTile(p, size, QString::fromLatin1(spec.letters));
    return pixmap;
}

// Empty for any number outside 44..57; otherwise the key at offset image - 44, e.g. 47 gives "uk".
QString ImageList1Key(int image)
{
    if (image < FirstFlagImage || image > ImageList1Count)
        return {};
    return QString::fromLatin1(FlagKeys[static_cast<size_t>(image - FirstFlagImage)]);
}

// Builds the same picture as ImageList1 and then lightens it, so range handling and fallbacks are
// identical.
QPixmap ImageList2(int image, int size)
{
    return Lit(ImageList1(image, size));
}

QPixmap OptionSeparator(int size)
{
    QPixmap pixmap = Canvas(size, size);
    QPainter p(&pixmap);
    Prepare(p);
    PaintDrawn(p, Drawn::Separator, size);
    return pixmap;
}

// Only the first two characters count: "fr_FR" gives "fr", "RU" gives "ru", and "pt-BR" or an
// empty code give "pea". A two-letter front can never equal "pea", so that key is reached only
// here.
QString FlagKey(const QString& languageCode)
{
    const QString front = languageCode.left(2).toLower();
    for (const char* key : FlagKeys)
        if (front == QLatin1String(key))
            return front;
    return QStringLiteral("pea");
}

// FlagKey always returns a listed key, so the loop finds it, e.g. "ru-RU" gives index 9, image 53;
// the final return is a guard for any other case.
int FlagImage(const QString& languageCode)
{
    const QString key = FlagKey(languageCode);
    for (size_t i = 0; i < FlagKeys.size(); ++i)
        if (key == QLatin1String(FlagKeys[i]))
            return FirstFlagImage + static_cast<int>(i);
    return FirstFlagImage;
}

// Unlike ImageList1, the flag fills the whole width-by-height canvas and is not square.
QPixmap FlagPicture(const QString& languageCode, int width, int height)
{
    QPixmap pixmap = Canvas(width, height);
    QPainter p(&pixmap);
    PaintFlag(p, FlagKey(languageCode), pixmap.rect());
    return pixmap;
}

// Pieces 1 and 2 share the banner gradient; 3 is a horizontal gradient; 4 and 5 are identical; any
// other number draws nothing.
void PaintDecorativePiece(QPainter& p, int piece, const QRect& r)
{
    // One look for the whole frame: a light sky band behind the tool bar that deepens into a
    // navy band behind the option bar (its captions are white), and navy strips on the left
    // and at the bottom that carry the status fields.
    const QColor skyTop(226, 236, 250), sky(153, 187, 234), navy(38, 64, 116), deep(22, 40, 78);
    // Gradient stops are proportional, so the bands scale with the area. The 1-pixel highlight at
    // 40% of the height lines up with the 0.40 sky stop, where the colour begins to darken.
    auto banner = [&](const QRect& area) {
        // Heights are those of the banner (1110 twips = 74 px at 96 DPI); scale with the area.
        QLinearGradient g(0, area.top(), 0, area.bottom());
        g.setColorAt(0.0, skyTop);
        g.setColorAt(0.40, sky);
        g.setColorAt(0.44, QColor(96, 128, 182));
        g.setColorAt(0.50, navy);
        g.setColorAt(1.0, deep);
        p.fillRect(area, g);
        p.fillRect(QRect(area.left(), area.top() + area.height() * 40 / 100, area.width(), 1),
                   QColor(255, 255, 255, 110));
    };
    switch (piece) {
    case 1: {
        banner(r);
        // A rounded inner corner where banner and left strip meet.
        QPainterPath corner;
        // Fills the bottom-right corner with the deep colour, from 3/4 of the width along the
        // bottom edge, curving up to a quarter-width above it; for a width of 40, that is from x =
        // left + 30 up to bottom - 10.
        corner.moveTo(r.right() + 1, r.bottom() + 1);
        corner.lineTo(r.left() + r.width() * 3 / 4, r.bottom() + 1);
        corner.quadTo(r.left() + r.width() * 3 / 4, r.bottom() - r.width() / 4, r.right() + 1,
                      r.bottom() - r.width() / 4);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(deep);
        p.drawPath(corner);
        p.restore();
        break;
    }
    case 2:
        banner(r);
        break;
    case 3: {
        // Darkest at the left, lightening at the right edge to the same blue as the banner's
        // transition stop.
        QLinearGradient g(r.left(), 0, r.right(), 0);
        g.setColorAt(0, deep);
        g.setColorAt(0.8, navy);
        g.setColorAt(1, QColor(96, 128, 182));
        p.fillRect(r, g);
        break;
    }
    case 4:
    case 5: {
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, navy);
        g.setColorAt(1, deep);
        p.fillRect(r, g);
        // A 1-pixel lighter line along the top edge.
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(96, 128, 182));
        break;
    }
    default:
        break;
    }
}

// A page with a blue header band, four grey lines and a letter. Pen widths are held at 1 or more
// so strokes survive small sizes: at 16, s/32 = 0.5, raised to 1.
QPixmap ProgramPicture(int size)
{
    QPixmap pixmap = Canvas(size, size);
    QPainter p(&pixmap);
    Prepare(p);
    const double s = size;
    const QRectF page(s * 0.16, s * 0.06, s * 0.68, s * 0.88);
    p.setPen(QPen(QColor(38, 64, 116), qMax(1.0, s / 32)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(page, s / 16, s / 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(153, 187, 234));
    p.drawRect(QRectF(page.left() + s / 32, page.top() + s / 32, page.width() - s / 16,
                      page.height() * 0.3));
    p.setPen(QPen(QColor(160, 170, 185), qMax(1.0, s / 32)));
    for (double y : {0.5, 0.62, 0.74, 0.86})
        p.drawLine(QPointF(page.left() + s * 0.08, page.top() + page.height() * y),
                   QPointF(page.right() - s * 0.08, page.top() + page.height() * y));
    p.setFont(PictureFont(s * 0.3, true));
    p.setPen(QColor(22, 40, 78));
    p.drawText(QRectF(page.left(), page.top(), page.width(), page.height() * 0.34), Qt::AlignCenter,
               QStringLiteral("K"));
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Draws each size afresh rather than scaling one pixmap, so QIcon can pick the nearest size.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(ProgramPicture(size));
    return icon;
}

// The theme icon when available, else a tile labelled "i".
QPixmap MessagePicture(int size)
{
    const QString name = QStringLiteral("dialog-information");
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name).pixmap(size, size);
    QPixmap pixmap = Canvas(size, size);
    QPainter p(&pixmap);
    Prepare(p);
    PaintTile(p, size, QStringLiteral("i"));
    return pixmap;
}

QPixmap InfoPicture(int size)
{
    const QString name = QStringLiteral("network-server");
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name).pixmap(size, size);
    // Falls back to MessagePicture, which has its own fallback, so a picture is returned even
    // without a theme.
    return MessagePicture(size);
}

} // namespace kovra::Pictures
