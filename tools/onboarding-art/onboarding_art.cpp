/*
 * Paints simplified screens of the application from rounded boxes, gradients and a few words. draw
 * creates the canvas for the chosen form, fills the background and hands one painter to drawHome,
 * drawGuide or drawPlayer. These place shapes in pixels through the small helpers, and later
 * shapes cover earlier ones. The painter's pen, brush and font carry over from call to call, so
 * code that paints directly sets what it needs or relies on the helper before it. Nothing is
 * random, so layout and colours repeat from run to run.
 */
#include "onboarding_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace OnboardingArt {
namespace {

// The application's dark palette.
const QColor kBackground(0x09, 0x0A, 0x0C);
const QColor kSurface1(0x11, 0x14, 0x18);
const QColor kSurface2(0x18, 0x1D, 0x22);
const QColor kText(0xF4, 0xF1, 0xEA);
const QColor kTextSecondary(0xAA, 0xB2, 0xBC);
const QColor kAccent(0x7E, 0xA6, 0xD8);
const QColor kAccentDark(0x31, 0x50, 0x6D);
const QColor kLive(0xE5, 0x09, 0x14);

// Poster colours: a few warm and cool pairs, so rails read as artwork without being any real title.
const QColor kPosters[][2] = {
    {QColor(0x5B, 0x2A, 0x86), QColor(0xE0, 0x6C, 0x75)}, {QColor(0x1F, 0x4E, 0x79), QColor(0x7E, 0xA6, 0xD8)},
    {QColor(0x2E, 0x59, 0x3F), QColor(0xC8, 0xD9, 0x6F)}, {QColor(0x7A, 0x3E, 0x14), QColor(0xF2, 0xB2, 0x4C)},
    {QColor(0x3B, 0x1C, 0x32), QColor(0xA4, 0x4A, 0x3F)}, {QColor(0x16, 0x4F, 0x59), QColor(0x6F, 0xC2, 0xB0)},
};

void roundedBox(QPainter &p, const QRectF &box, const QColor &color, qreal radius = 10)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(box, radius, radius);
}

// The index wraps over the six colour pairs, so 7 gives pair 1. It must not be negative, and the 6
// has to change together with the number of pairs in kPosters.
void poster(QPainter &p, const QRectF &box, int index)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, kPosters[index % 6][0]);
    gradient.setColorAt(1, kPosters[index % 6][1]);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(box, 12, 12);
}

// The point is the left end of the baseline, not the top of the text, so the words rise above it.
// The size is in pixels and loses its fraction.
void text(QPainter &p, const QPointF &at, const QString &words, qreal size, const QColor &color, bool bold = false)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(int(size));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(at, words);
}

// Stands for a line of text: a soft bar.
void textBar(QPainter &p, const QRectF &box, const QColor &color = kSurface2)
{
    // A radius of half the height turns the ends into half circles.
    roundedBox(p, box, color, box.height() / 2);
}

void drawHome(QPainter &p, const QSizeF &size, bool wide)
{
    const qreal margin = wide ? 48 : 28;
    if (wide) {
        text(p, {margin, 62}, QStringLiteral("ORVIK"), 28, kText, true);
        for (int i = 0; i < 7; ++i)
            textBar(p, QRectF(260 + i * 130, 44, 96, 24), i == 0 ? kAccentDark : kSurface2);
    } else {
        text(p, {margin, 80}, QStringLiteral("ORVIK"), 34, kText, true);
    }
    const QRectF hero(margin, wide ? 110 : 120, size.width() - 2 * margin, wide ? size.height() * 0.42 : size.height() * 0.32);
    QLinearGradient heroGradient(hero.topLeft(), hero.bottomRight());
    heroGradient.setColorAt(0, kAccentDark);
    heroGradient.setColorAt(1, QColor(0x3B, 0x1C, 0x32));
    p.setBrush(heroGradient);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(hero, 18, 18);
    textBar(p, QRectF(hero.left() + 32, hero.bottom() - 110, hero.width() * 0.4, 30), kText);
    textBar(p, QRectF(hero.left() + 32, hero.bottom() - 64, hero.width() * 0.25, 18), kTextSecondary);
    roundedBox(p, QRectF(hero.right() - 200, hero.bottom() - 80, 160, 48), kAccent, 24);

    const qreal posterWidth = wide ? 150 : 150;
    const qreal posterHeight = posterWidth * 1.5;
    qreal y = hero.bottom() + 36;
    // The height check can end the loop before the rail limit. On the wide canvas the hero ends at
    // 488, so the first rail starts at 524 and fits; the next would start at 821, and 821 + 225
    // passes 900, so one rail is drawn.
    for (int rail = 0; rail < (wide ? 2 : 3) && y + posterHeight < size.height(); ++rail) {
        textBar(p, QRectF(margin, y, 220, 20), kTextSecondary);
        y += 36;
        // Runs until a poster would start beyond the right edge, so the last one may be cut off,
        // like a row that scrolls. In the wide form the tenth starts at 1560 and shows 40 pixels.
        // Adding rail * 3 starts the second rail with different colours.
        for (int i = 0; margin + i * (posterWidth + 18) < size.width(); ++i)
            poster(p, QRectF(margin + i * (posterWidth + 18), y, posterWidth, posterHeight), rail * 3 + i);
        y += posterHeight + 36;
    }
}

void drawGuide(QPainter &p, const QSizeF &size, bool wide)
{
    const qreal margin = wide ? 48 : 28;
    const qreal rowHeight = wide ? 86 : 110;
    const qreal channelWidth = wide ? 260 : size.width() - 2 * margin;
    qreal top = wide ? 130 : 120;
    text(p, {margin, top - 50}, wide ? QStringLiteral("TV") : QStringLiteral("Live"), 34, kText, true);
    if (wide) {
        // Labels 18:00 to 22:00. The first starts at 48 + 260 + 24 = 332, the same x as the first
        // programme box below, so the two offsets must change together.
        for (int hour = 0; hour < 5; ++hour)
            text(p, {margin + channelWidth + 24 + hour * 260, top - 16}, QStringLiteral("%1:00").arg(18 + hour), 20, kTextSecondary);
    }
    // Draws only rows that fit whole above the bottom margin: seven in the wide form, ten on the
    // phone.
    for (int row = 0; top + row * (rowHeight + 12) + rowHeight < size.height() - margin; ++row) {
        const qreal y = top + row * (rowHeight + 12);
        const QRectF channel(margin, y, channelWidth, rowHeight);
        roundedBox(p, channel, row == 1 ? kAccentDark : kSurface1);
        poster(p, QRectF(channel.left() + 14, y + 14, rowHeight - 28, rowHeight - 28), row);
        textBar(p, QRectF(channel.left() + rowHeight + 4, y + rowHeight / 2 - 22, channelWidth * 0.42, 18), kText);
        textBar(p, QRectF(channel.left() + rowHeight + 4, y + rowHeight / 2 + 8, channelWidth * 0.3, 14), kTextSecondary);
        // On the phone the channel box already spans the width, so a red badge takes the place of
        // the programme boxes.
        if (!wide) {
            roundedBox(p, QRectF(channel.right() - 70, y + 16, 52, 24), kLive, 6);
            continue;
        }
        qreal x = channel.right() + 24;
        for (int slot = 0; x < size.width() - margin; ++slot) {
            // Gives widths from 160 to 400 in steps of 60 that look irregular but repeat exactly.
            // Row 0 gets 160, 340, 220, 400 and 280.
            const qreal width = 160 + ((row * 7 + slot * 3) % 5) * 60;
            // Cuts the last box at the right margin. In row 0 the fifth starts at 1484 and keeps
            // 68 of its 280 pixels; x still advances by the full width, which ends the loop.
            const QRectF programme(x, y, std::min(width, size.width() - margin - x), rowHeight);
            roundedBox(p, programme, slot == 0 ? QColor(0x1F, 0x35, 0x4C) : kSurface2);
            textBar(p, QRectF(programme.left() + 16, y + 24, programme.width() * 0.6, 16), slot == 0 ? kText : kTextSecondary);
            x += width + 8;
        }
    }
}

void drawPlayer(QPainter &p, const QSizeF &size, bool wide)
{
    // A test pattern plays; the controls sit at the bottom.
    const QRectF picture = wide ? QRectF(QPointF(0, 0), size) : QRectF(0, size.height() * 0.3, size.width(), size.width() * 9 / 16);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    // A seventh of the width is seldom a whole number (1600 / 7 is about 228.6), so each bar is
    // one pixel wider and the next covers the overlap, leaving no seam.
    for (int i = 0; i < 7; ++i)
        p.fillRect(QRectF(picture.left() + i * picture.width() / 7, picture.top(), picture.width() / 7 + 1, picture.height()),
                   QColor(bars[i]).darker(160));
    // Above its start the gradient continues with its first colour, which is fully transparent, so
    // filling the whole picture darkens only the lower 45 percent.
    QLinearGradient shade(0, picture.bottom() - picture.height() * 0.45, 0, picture.bottom());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 220));
    p.fillRect(picture, shade);
    const qreal margin = wide ? 56 : 24;
    const qreal barY = wide ? size.height() - 120 : picture.bottom() + 60;
    roundedBox(p, QRectF(margin, barY, size.width() - 2 * margin, 8), QColor(255, 255, 255, 70), 4);
    roundedBox(p, QRectF(margin, barY, (size.width() - 2 * margin) * 0.38, 8), kAccent, 4);
    p.setBrush(kText);
    // The knob sits at the end of the played part, so 0.38 must match the bar above. It has no
    // outline because roundedBox left the pen off.
    p.drawEllipse(QPointF(margin + (size.width() - 2 * margin) * 0.38, barY + 4), 12, 12);
    const QPointF centre(size.width() / 2, barY + 60);
    p.setBrush(kText);
    QPainterPath play;
    play.moveTo(centre + QPointF(-14, -20));
    play.lineTo(centre + QPointF(22, 0));
    play.lineTo(centre + QPointF(-14, 20));
    play.closeSubpath();
    p.drawPath(play);
    for (int side : {-1, 1})
        roundedBox(p, QRectF(centre.x() + side * 110 - 18, centre.y() - 18, 36, 36), QColor(255, 255, 255, 90), 18);
    textBar(p, QRectF(margin, wide ? 60 : picture.top() - 70, size.width() * 0.3, 26), kText);
    if (!wide) {
        for (int i = 0; i < 4; ++i) {
            const QRectF row(24, centre.y() + 80 + i * 120, size.width() - 48, 100);
            // Stops before a row would come too close to the bottom edge. On the phone canvas rows
            // end at 1137, 1257 and 1377; the fourth would end at 1497, past 1416, so three are
            // drawn.
            if (row.bottom() > size.height() - 24)
                break;
            roundedBox(p, row, kSurface1);
            poster(p, QRectF(row.left() + 12, row.top() + 12, 130, 76), i + 2);
            textBar(p, QRectF(row.left() + 160, row.top() + 30, row.width() * 0.45, 16), kText);
        }
    }
}

} // namespace

QImage draw(Scene scene, Form form)
{
    const bool wide = form == Form::wide;
    const QSize size = wide ? QSize(1600, 900) : QSize(720, 1440);
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the scenes don't cover the whole canvas, so the
    // fill has to come first.
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (scene) {
    case Scene::home:
        drawHome(painter, size, wide);
        break;
    case Scene::guide:
        drawGuide(painter, size, wide);
        break;
    case Scene::player:
        drawPlayer(painter, size, wide);
        break;
    }
    return image;
}

} // namespace OnboardingArt
