import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// A button of the desktop film page's action bar: a glyph and a short label on a dark glass pill, lit
// while `active` (the film is in "My list"); OK, Enter or a click runs `action`.
FocusableScaleWidget {
    id: button

    property int glyph: 0
    property string label: ""
    property color accent: AppColors.accent
    property color iconColor: "white"
    property bool active: false
    property var action: null

    borderRadius: 8
    showFocusGlow: false
    tooltip: label
    onTapped: if (typeof action === "function") action()

    RectangularGlow {
        x: 0
        y: 3
        width: pill.width
        height: pill.height
        glowRadius: 10
        cornerRadius: 8 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    Rectangle {
        id: pill
        width: content.implicitWidth + 2 * 13
        height: content.implicitHeight + 2 * 9
        radius: 8
        color: button.active ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.3)
        border.width: 1
        border.color: button.active ? Qt.tint(Qt.rgba(1, 1, 1, 0.2), AppColors.withOpacity(button.accent, 0.08)) : Qt.rgba(1, 1, 1, 0.1)
        Behavior on color { ColorAnimation { duration: AppMotion.duration(180); easing.type: Easing.OutCubic } }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.glyph
                active: button.active
                size: 16
                color: button.iconColor
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 700)
                lineHeight: 1
                color: Qt.rgba(1, 1, 1, 0.94)
            }
        }
    }
}
