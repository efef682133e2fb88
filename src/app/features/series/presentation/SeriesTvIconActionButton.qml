import QtQuick
import Orvik

// A secondary action of the series hero on a television: dark in both states, ringed with its accent
// while active; its label is what a screen reader says, with the active state as toggled.
FocusableScaleWidget {
    id: button

    property int glyph: 0
    property string label: ""
    property color accent: "white"
    property bool active: false
    property var action: null

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 48
    focusScale: 1.05
    borderRadius: 12
    tooltip: label
    Accessible.checkable: true
    Accessible.checked: active
    onTapped: if (typeof action === "function") action()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.42)
        border.width: button.active ? 1.5 : 1
        border.color: button.active ? button.accent : Qt.rgba(1, 1, 1, 0.16)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.active
            color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.14)
        }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 10
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.glyph
                active: button.active
                size: 20
                color: "white"
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 600)
                color: "white"
                lineHeight: 1.0
            }
        }
    }
}
