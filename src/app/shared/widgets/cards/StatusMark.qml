import QtQuick
import Orvik

// A round mark on a card's image (watched, favourite): the glyph in its colour on black at 70 %. It
// scales in over 500 ms with an elastic curve and out over 180 ms; under reduced motion at once.
Item {
    id: mark

    property bool shown: false
    property int codePoint: 0
    property color markColor: AppColors.accent

    width: 24
    height: 24
    visible: shown || circle.scale > 0

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.7)
        border.width: 1.5
        border.color: mark.markColor
        scale: mark.shown ? 1 : 0
        Behavior on scale {
            NumberAnimation {
                duration: AppMotion.duration(mark.shown ? 500 : 180)
                easing.type: mark.shown ? Easing.OutElastic : Easing.InCubic
            }
        }
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: mark.codePoint
            active: true
            size: 14
            color: mark.markColor
        }
    }
}
