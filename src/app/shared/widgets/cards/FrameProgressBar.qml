import QtQuick

// How far a title was played, as a bar along the bottom edge of its rounded frame: the fill over the
// track from the left, both keeping the frame's bottom corners.
FrameBottomBand {
    id: bar

    property real fraction: 0
    property color fillColor: "white"

    Item {
        width: bar.width * bar.fraction
        height: bar.height
        clip: true
        FrameBottomBand {
            width: bar.width
            height: bar.height
            radius: bar.radius
            color: bar.fillColor
        }
    }
}
