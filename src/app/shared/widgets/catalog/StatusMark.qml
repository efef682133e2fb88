import QtQuick
import Orvik

// A round mark on a card's image (watched, favourite): the glyph in its colour on black at 70 %.
Rectangle {
    id: mark

    property int codePoint: 0
    property color markColor: AppColors.accent

    width: 24
    height: 24
    radius: 12
    color: Qt.rgba(0, 0, 0, 0.7)
    border.width: 1.5
    border.color: markColor
    scale: visible ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutBack } }

    AppIconGlyph {
        anchors.centerIn: parent
        codePoint: mark.codePoint
        active: true
        size: 14
        color: mark.markColor
    }
}
