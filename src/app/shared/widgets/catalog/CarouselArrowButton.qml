import QtQuick
import Orvik

// A previous or next button over a rail: 44 by 44, dimmed while it cannot scroll.
Rectangle {
    id: button

    property int codePoint: 0
    property string label: ""
    signal activated()

    width: 44
    height: 44
    radius: 18
    color: enabled ? Qt.rgba(0, 0, 0, 0.34) : Qt.rgba(0, 0, 0, 0.18)
    border.width: 1
    border.color: enabled ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.06)
    opacity: enabled ? 1 : 0.45
    Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: label

    AppIconGlyph {
        anchors.centerIn: parent
        codePoint: button.codePoint
        size: 24
        color: button.enabled ? Qt.rgba(1, 1, 1, 0.92) : Qt.rgba(1, 1, 1, 0.38)
    }
    TapHandler { enabled: button.enabled; onTapped: button.activated() }
}
