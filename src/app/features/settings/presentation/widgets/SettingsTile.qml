import QtQuick
import Orvik

// A settings row with an icon, a title and a subtitle; with an action it takes the focus and shows
// its action label or a chevron at the end.
Item {
    id: tile

    property string title: ""
    property string subtitle: ""
    property bool subtitleOnOneLine: false
    property int icon: 0
    // None (transparent): the icon and the action label take the row's own colours.
    property color accent: "transparent"
    readonly property bool accented: accent.a > 0
    property bool hasAction: false
    property string actionLabel: ""
    property int trailingIcon: AppIcons.caretRight
    signal activated()

    width: parent ? parent.width : 0
    height: row.height
    activeFocusOnTab: false

    SettingsRow {
        id: row
        objectName: tile.objectName.length > 0 ? tile.objectName + ".row" : ""
        title: tile.title
        semanticValue: tile.subtitle
        enabled: tile.hasAction
        focus: true
        activeFocusOnTab: tile.hasAction
        contentHeight: text.implicitHeight
        onTapped: tile.activated()

        Row {
            x: 16
            y: 16
            width: row.width - 32
            spacing: 14
            AppIconGlyph {
                id: glyph
                codePoint: tile.icon
                size: 22
                color: tile.accented ? tile.accent : "#AAB2BC"
                visible: tile.icon !== 0
            }
            SettingsRowText {
                id: text
                width: parent.width - (glyph.visible ? glyph.width + 14 : 0) - (end.visible ? end.width + 14 : 0)
                title: tile.title
                description: tile.subtitle
                descriptionOnOneLine: tile.subtitleOnOneLine
            }
            Item {
                id: end
                visible: tile.hasAction
                width: tile.actionLabel.length > 0 ? label.implicitWidth : 22
                height: text.height
                StyledText {
                    id: label
                    objectName: tile.objectName.length > 0 ? tile.objectName + ".actionLabel" : ""
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tile.actionLabel.length > 0
                    text: tile.actionLabel
                    color: tile.accented ? tile.accent : "#7EA6D8"
                    font.pixelSize: 13
                }
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tile.actionLabel.length === 0
                    codePoint: tile.trailingIcon
                    size: 22
                    color: "#AAB2BC"
                }
            }
        }
    }
}
