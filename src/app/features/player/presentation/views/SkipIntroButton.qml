import QtQuick
import Orvik

// "Skip intro", "Skip recap" or "Skip credits": fades in and out over 300 ms while a segment plays.
FocusableScaleWidget {
    id: button
    objectName: "playerSkipButton"

    property bool shown: false
    property string label: ""
    signal pressed()

    visible: opacity > 0
    opacity: shown ? 1 : 0
    enabled: shown
    Behavior on opacity { NumberAnimation { duration: AppMotion.duration(300) } }
    implicitWidth: row.implicitWidth + 40
    implicitHeight: 52
    borderRadius: 26
    onTapped: button.pressed()

    Rectangle {
        width: button.implicitWidth
        height: button.implicitHeight
        radius: height / 2
        color: button.activeFocus ? "white" : Qt.rgba(0, 0, 0, 0.65)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.6)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 10
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.skipForwardCircle
                size: 22
                color: button.activeFocus ? "black" : "white"
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: AppTextStyles.button
                color: button.activeFocus ? "black" : "white"
                text: button.label
            }
        }
    }
}
