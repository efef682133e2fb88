#pragma once

// Whether a text item's lines stay inside the item and the item inside a frame on screen: a line too
// long for its width that is neither wrapped nor cut runs past both.
#include <QQuickItem>

namespace gui {

bool textStaysInside(QQuickItem *text, QQuickItem *frame);

} // namespace gui
