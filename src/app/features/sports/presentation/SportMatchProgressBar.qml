import QtQuick
import Orvik

// How far a game in play has gone: a faint track filled in red from the left. A negative progress
// draws nothing.
Item {
    id: bar

    property real progress: -1

    Rectangle {
        visible: bar.progress >= 0
        anchors.fill: parent
        radius: 2
        color: AppColors.glassWhiteLow
        Rectangle {
            width: parent.width * Math.max(0, bar.progress)
            height: parent.height
            radius: 2
            color: "#E50914"
        }
    }
}
