import QtQuick

// A band along the bottom edge of a frame with rounded corners that keeps those corners, so that it
// needs no mask: `color`, or a vertical gradient from `topColor` at its top to `color` at its bottom.
// Its children lie over it.
Item {
    id: band

    property real radius: 0
    property color color: "transparent"
    property color topColor: color
    readonly property real shapeHeight: Math.max(height, 2 * radius)

    clip: true

    // Only the lower part of a rounded shape shows, so that the band takes the frame's bottom corners.
    Rectangle {
        anchors.bottom: parent.bottom
        width: band.width
        height: band.shapeHeight
        radius: band.radius
        color: band.color
        gradient: Qt.colorEqual(band.topColor, band.color) ? null : fade
        Gradient {
            id: fade
            GradientStop { position: 0; color: band.topColor }
            GradientStop { position: 1 - band.height / band.shapeHeight; color: band.topColor }
            GradientStop { position: 1; color: band.color }
        }
    }
}
