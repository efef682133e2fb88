import QtQuick
import Orvik

// A fact of a detail hero (a year, a season count) as a chip: its glyph and its label on a dark
// translucent fill with a faint white border; `compact` makes it smaller.
Rectangle {
    id: tag

    property int glyph: 0
    property string label: ""
    property bool compact: false
    property real fillOpacity: 0.18
    property real borderOpacity: 0.12
    property int labelWeight: 600
    property bool upperCase: false

    implicitWidth: row.implicitWidth + 2 * (compact ? 8 : 10)
    implicitHeight: compact ? 26 : 32
    radius: 8
    color: Qt.rgba(0, 0, 0, fillOpacity)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, borderOpacity)
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIconGlyph {
            visible: tag.glyph !== 0
            anchors.verticalCenter: parent.verticalCenter
            codePoint: tag.glyph
            active: true
            size: tag.compact ? 13 : 15
            color: Qt.rgba(1, 1, 1, 0.84)
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: tag.upperCase ? tag.label.toUpperCase() : tag.label
            textStyle: AppTextStyles.tuned(AppTextStyles.label, tag.compact ? 12 : 13, tag.labelWeight)
            color: Qt.rgba(1, 1, 1, 0.94)
            lineHeight: 1.0
            style: Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.28)
        }
    }
}
