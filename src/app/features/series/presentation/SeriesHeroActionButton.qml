import QtQuick
import Orvik

// A secondary action of the series hero (trailer, source, list, watched): its glyph then its label.
// Active, it is filled light and ringed with its accent; inactive, dark with a faint white ring.
FocusableScaleWidget {
    id: button

    property int glyph: 0
    property string label: ""
    property color accent: "white"
    property bool active: false
    property var action: null

    implicitWidth: content.implicitWidth + 36
    implicitHeight: 48
    focusScale: 1.05
    borderRadius: 12
    tooltip: label
    selected: active
    onTapped: if (typeof action === "function") action()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.active ? Qt.rgba(1, 1, 1, 0.9) : Qt.rgba(0, 0, 0, 0.36)
        border.width: button.active ? 1.5 : 1
        border.color: button.active ? button.accent : Qt.rgba(1, 1, 1, 0.16)
        Behavior on color { ColorAnimation { duration: AppMotion.duration(180) } }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            visible: button.active
            color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.14)
        }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.glyph
                active: button.active
                size: 16
                color: button.active ? "#101114" : "white"
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 700)
                color: button.active ? "#101114" : "white"
                lineHeight: 1.0
            }
        }
    }
}
