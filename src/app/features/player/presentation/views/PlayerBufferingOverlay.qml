import QtQuick
import Orvik

// The mark of a stream that waits for data while it plays.
Rectangle {
    objectName: "playerBuffering"
    width: 72
    height: 72
    radius: 36
    color: Qt.rgba(0, 0, 0, 0.55)

    LoadingSpinner {
        anchors.centerIn: parent
        size: 40
        strokeWidth: 4
    }
}
