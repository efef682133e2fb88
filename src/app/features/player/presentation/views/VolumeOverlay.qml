import QtQuick
import Orvik

// The volume the wheel set, shown for a moment at the right edge.
Rectangle {
    id: overlay
    objectName: "playerVolumeOverlay"

    property real value: 100

    width: 56
    height: 220
    radius: 28
    color: Qt.rgba(0, 0, 0, 0.6)
    border.width: 1
    border.color: AppColors.glassBorder

    AppIconGlyph {
        id: icon
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 14
        codePoint: AppIcons.speakerHigh
        size: 22
        color: "white"
    }
    Rectangle {
        id: track
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: icon.bottom
        anchors.topMargin: 12
        anchors.bottom: label.top
        anchors.bottomMargin: 10
        width: 6
        radius: 3
        color: Qt.rgba(1, 1, 1, 0.25)

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            radius: 3
            height: parent.height * Math.max(0, Math.min(1, overlay.value / 100))
            color: AppColors.accent
        }
    }
    StyledText {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        textStyle: AppTextStyles.caption
        color: "white"
        text: Math.round(overlay.value)
    }
}
