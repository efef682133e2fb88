import QtQuick
import Orvik

// The credit of a metadata source: its badge, its text and, when it opens the source's site, the
// outward arrow. Only a credit with an action takes the focus, so that the keys reach it and bring it
// into view; the others are read as they stand.
Item {
    id: credit

    property string title: ""
    property string description: ""
    property string semanticLabel: ""
    property url badge: ""
    property string badgeLabel: ""
    property int trailingIcon: 0
    property bool hasAction: false
    signal activated()

    width: parent ? parent.width : 0
    height: row.height
    activeFocusOnTab: false

    SettingsRow {
        id: row
        objectName: credit.objectName.length > 0 ? credit.objectName + ".row" : ""
        title: credit.semanticLabel
        enabled: credit.hasAction
        focus: true
        activeFocusOnTab: credit.hasAction
        contentHeight: Math.max(text.implicitHeight, badgeImage.height)
        onTapped: credit.activated()

        Row {
            x: 16
            y: 16
            width: row.width - 32
            spacing: 12
            Image {
                id: badgeImage
                objectName: credit.objectName.length > 0 ? credit.objectName + ".badge" : ""
                anchors.verticalCenter: parent.verticalCenter
                visible: credit.badge.toString().length > 0
                source: credit.badge
                height: 16
                width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                Accessible.role: Accessible.Graphic
                Accessible.name: credit.badgeLabel
            }
            SettingsRowText {
                id: text
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (badgeImage.visible ? badgeImage.width + 12 : 0) - (end.visible ? end.width + 12 : 0)
                title: credit.title
                description: credit.description
            }
            AppIconGlyph {
                id: end
                anchors.verticalCenter: parent.verticalCenter
                visible: credit.trailingIcon !== 0
                codePoint: credit.trailingIcon
                size: 22
                color: "#AAB2BC"
            }
        }
    }
}
