import QtQuick

// Drag scrolling in a guide whose lists follow the keys: says, at each step of a mouse or touch drag,
// how far the content moves. A tap stays a tap: the drag starts past the usual threshold.
DragHandler {
    id: drag

    property vector2d last: Qt.vector2d(0, 0)
    signal scrolled(real dx, real dy)

    target: null
    onActiveChanged: last = Qt.vector2d(0, 0)
    onActiveTranslationChanged: {
        drag.scrolled(drag.last.x - activeTranslation.x, drag.last.y - activeTranslation.y)
        drag.last = activeTranslation
    }
}
