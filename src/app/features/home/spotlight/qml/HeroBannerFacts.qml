import QtQuick
import Orvik

// The facts row of the hero: plain facts in near-white, separated by a dim "|"; the emphasised one (the
// rating) as a translucent chip with the rating glyph, which follows its neighbour without separator.
SeparatedWrap {
    id: row

    property var facts: []
    property real fontSize: 16
    property real chipFontSize: 14

    model: facts
    spacing: 8
    runSpacing: 8
    separator: Component {
        Text {
            property int index: 0
            text: row.facts[index] && row.facts[index].emphasised ? "" : "|"
            visible: text.length > 0
            width: text.length > 0 ? implicitWidth : 0
            font.pixelSize: row.fontSize
            color: Qt.rgba(1, 1, 1, 0.38)
        }
    }
    delegate: Component {
        Item {
            property var modelData: ({})
            implicitWidth: modelData.emphasised ? chip.width : plain.implicitWidth
            implicitHeight: modelData.emphasised ? chip.height : plain.implicitHeight
            Text {
                id: plain
                visible: !parent.modelData.emphasised
                text: parent.modelData.label || ""
                font.pixelSize: row.fontSize
                color: Qt.rgba(1, 1, 1, 0.9)
            }
            Rectangle {
                id: chip
                visible: !!parent.modelData.emphasised
                width: chipRow.implicitWidth + 16
                height: chipRow.implicitHeight + 6
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.16)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIconGlyph {
                        codePoint: AppIcons.star
                        active: true
                        size: row.chipFontSize
                        color: "#f5c518"
                    }
                    Text {
                        text: chip.parent.modelData.label || ""
                        font.pixelSize: row.chipFontSize
                        font.bold: true
                        color: "white"
                    }
                }
            }
        }
    }
}
