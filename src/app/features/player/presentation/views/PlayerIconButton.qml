import QtQuick
import Orvik

// A round control over the video: an icon on a translucent disc, its name as the tooltip; Select,
// Enter, Space, a click or a tap press it.
FocusableScaleWidget {
    id: button

    property int codePoint: 0
    property bool active: false
    property real diameter: 48
    property real iconSize: diameter * 0.5

    implicitWidth: diameter
    implicitHeight: diameter
    focusScale: 1.1
    borderRadius: diameter / 2

    Rectangle {
        width: button.diameter
        height: button.diameter
        radius: width / 2
        color: button.activeFocus ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0, 0, 0, 0.45)
        border.width: 1
        border.color: AppColors.glassBorder

        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: button.codePoint
            active: button.active
            size: button.iconSize
            color: button.active ? AppColors.accent : "white"
        }
    }
}
