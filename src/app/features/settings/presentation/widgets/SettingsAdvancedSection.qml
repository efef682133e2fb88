import QtQuick
import Orvik

// A row that opens and closes a card of further rows; closed each time the page is built.
Column {
    id: advanced

    property string title: ""
    property string subtitle: ""
    property bool expanded: false
    default property alias rows: card.rows

    width: parent ? parent.width : 0
    bottomPadding: 24

    SettingsSection {
        bottomPadding: 0
        SettingsRow {
            id: header
            objectName: "settings.player.advanced"
            title: advanced.title
            semanticValue: advanced.expanded ? "expanded" : "collapsed"
            contentHeight: text.implicitHeight
            onTapped: advanced.expanded = !advanced.expanded
            Row {
                x: 16
                y: 16
                width: header.width - 32
                spacing: 14
                AppIconGlyph {
                    codePoint: AppIcons.slidersHorizontal
                    size: 22
                    color: "#AAB2BC"
                }
                SettingsRowText {
                    id: text
                    width: parent.width - 36 - 36
                    title: advanced.title
                    description: advanced.subtitle
                }
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.caretDown
                    rotation: advanced.expanded ? 180 : 0
                    size: 22
                    color: "#AAB2BC"
                }
            }
        }
    }
    Item { width: 1; height: advanced.expanded ? 8 : 0 }
    SettingsSection {
        id: card
        visible: advanced.expanded
        bottomPadding: 0
    }
}
