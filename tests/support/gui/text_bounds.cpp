/*
 * Checks the text's content width first, then both rectangles in scene coordinates; a null item
 * gives false.
 */
#include "gui/text_bounds.h"

namespace gui {

bool textStaysInside(QQuickItem *text, QQuickItem *frame)
{
    if (!text || !frame)
        return false;
    // One unit of slack: content 100.8 wide still fits an item 100 wide.
    constexpr qreal kRounding = 1;
    if (text->property("contentWidth").toReal() > text->width() + kRounding)
        return false;
    const QRectF shown = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    const QRectF within = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())).adjusted(-kRounding, -kRounding, kRounding, kRounding);
    return within.contains(shown);
}

} // namespace gui
