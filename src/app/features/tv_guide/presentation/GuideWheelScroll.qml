import QtQuick

// One axis of wheel scrolling in a guide whose lists follow the keys: says how far the content moves on
// each turn of the wheel (a notch moves `notch` pixels, a touchpad its own distance). A guide takes
// Shift with the vertical wheel as the horizontal one.
WheelHandler {
    id: wheel

    property real notch: 96
    signal scrolled(real delta)

    target: null
    onWheel: event => {
        const horizontal = wheel.orientation === Qt.Horizontal
        const pixels = horizontal ? event.pixelDelta.x : event.pixelDelta.y
        const angle = horizontal ? event.angleDelta.x : event.angleDelta.y
        wheel.scrolled(pixels !== 0 ? -pixels : -angle / 120 * wheel.notch)
    }
}
