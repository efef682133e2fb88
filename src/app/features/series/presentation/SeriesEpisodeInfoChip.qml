import QtQuick
import Orvik

// A short fact over an episode's still (its code, length, rating, the watched mark): an optional glyph
// and a bold text on a dark translucent chip.
Rectangle {
    id: chip

    property int glyph: 0
    property string text: ""
    property color textColor: "white"

    width: row.implicitWidth + 16
    height: 24
    radius: 6
    color: Qt.rgba(0, 0, 0, 0.55)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.14)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        AppIconGlyph {
            visible: chip.glyph !== 0
            anchors.verticalCenter: parent.verticalCenter
            codePoint: chip.glyph
            active: true
            size: 12
            color: chip.textColor
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 700)
            color: chip.textColor
            lineHeight: 1.0
        }
    }
}
