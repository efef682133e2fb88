import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// A previous or next button over a rail: 44 by 44, dimmed (45 %) and inert while it cannot scroll.
Item {
    id: button

    property int codePoint: 0
    property string label: ""
    signal activated()

    width: 44
    height: 44
    opacity: enabled ? 1 : 0.45
    Behavior on opacity { NumberAnimation { duration: AppMotion.duration(180); easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (button.enabled) button.activated()

    RectangularGlow {
        y: 8
        width: parent.width
        height: parent.height
        glowRadius: 7
        cornerRadius: 18 + glowRadius
        color: button.enabled ? Qt.rgba(0, 0, 0, 0.2) : Qt.rgba(0, 0, 0, 0.08)
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: button.enabled ? Qt.rgba(0, 0, 0, 0.34) : Qt.rgba(0, 0, 0, 0.18)
        border.width: 1
        border.color: button.enabled ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.06)
    }
    AppIconGlyph {
        anchors.centerIn: parent
        codePoint: button.codePoint
        size: 24
        color: button.enabled ? Qt.rgba(1, 1, 1, 0.92) : Qt.rgba(1, 1, 1, 0.38)
    }
    TapHandler { enabled: button.enabled; onTapped: button.activated() }
}
