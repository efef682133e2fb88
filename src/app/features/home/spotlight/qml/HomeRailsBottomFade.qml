import QtQuick
import Orvik

// Fades the rails out into black along the bottom tenth of their area; lay it over the rails list. It
// takes no input.
Rectangle {
    enabled: false
    anchors.bottom: parent ? parent.bottom : undefined
    width: parent ? parent.width : 0
    height: parent ? parent.height / 10 : 0
    gradient: Gradient {
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.92) }
    }
}
