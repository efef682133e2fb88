import QtQuick
import Orvik

// A titled card of settings rows, a thin divider between two rows.
Column {
    id: section

    property string title: ""
    property string subtitle: ""
    default property alias rows: rowColumn.data

    width: parent ? parent.width : 0
    spacing: 0
    bottomPadding: 24

    Item {
        width: parent.width
        height: header.implicitHeight + 18
        StyledText {
            id: header
            x: 4
            y: 8
            width: parent.width - 8 - subtitleText.implicitWidth - 12
            text: section.title
            color: "#AAB2BC"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        StyledText {
            id: subtitleText
            anchors.right: parent.right
            anchors.rightMargin: 4
            y: 9
            text: section.subtitle
            visible: text.length > 0
            color: "#AAB2BC"
            font.pixelSize: 12
        }
    }

    Rectangle {
        width: parent.width
        height: rowColumn.implicitHeight
        radius: 14
        color: "#111418"
        border.width: 1
        border.color: Qt.rgba(0xAA / 255, 0xB2 / 255, 0xBC / 255, 0.18)

        Column {
            id: rowColumn
            width: parent.width
        }
        Repeater {
            model: Math.max(0, section.visibleRows().length - 1)
            Rectangle {
                required property int index
                x: 16
                width: parent.width - 32
                height: 1
                // The rows may change before the count of dividers follows them.
                y: {
                    const rows = section.visibleRows()
                    return index + 1 < rows.length ? rows[index + 1].y : 0
                }
                color: Qt.rgba(0xAA / 255, 0xB2 / 255, 0xBC / 255, 0.18)
            }
        }
    }

    function visibleRows() {
        const list = []
        for (let i = 0; i < rowColumn.children.length; ++i) {
            const child = rowColumn.children[i]
            if (child.visible && child.height > 0)
                list.push(child)
        }
        return list
    }
}
