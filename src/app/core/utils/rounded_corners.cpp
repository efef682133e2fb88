/*
 * Draws a rounded rectangle, with the picture as its brush, onto a clear image of the same size.
 */
#include "core/utils/rounded_corners.h"

#include <QPainter>

QImage withRoundedCorners(const QImage &picture, double radius)
{
    QImage rounded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, and the corners are not painted over.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(picture));
    painter.drawRoundedRect(QRectF(rounded.rect()), radius, radius);
    return rounded;
}
