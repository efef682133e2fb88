import QtQuick
import Orvik

// The picture of one player, filled black around it, with the subtitle line drawn by the view (the
// engine draws none). `controller` is a player's VideoController; `fit` a VideoSurface fit.
Rectangle {
    id: root

    property var controller: null
    property int fit: VideoSurface.Contain

    color: "black"

    VideoSurface {
        anchors.fill: parent
        output: root.controller ? root.controller.output : null
        fit: root.fit
    }

    Rectangle {
        visible: subtitle.text.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(subtitle.implicitWidth, root.width - 32)
        height: subtitle.implicitHeight
        color: Qt.rgba(0, 0, 0, 170 / 255)

        Text {
            id: subtitle
            anchors.fill: parent
            text: root.controller ? root.controller.subtitleText : ""
            color: "white"
            font.pixelSize: 32
            font.weight: Font.Normal
            font.letterSpacing: 0
            font.wordSpacing: 0
            lineHeight: 1.4
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
