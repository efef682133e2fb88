import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Who made or carries a title: the first name of `namesJson` (a stored JSON array of production
// companies or networks) in a pill, with the streaming service's logo when the name is one of theirs.
// Malformed text shows nothing; a logo that fails gives the text pill.
Item {
    id: badge

    property string namesJson: ""
    property bool compact: false
    readonly property string name: ProviderBadgeRules.firstNameOf(namesJson)
    // The service's own logo; a page may name another address.
    property string logoUrl: name.length > 0 ? ProviderBadgeRules.logoOf(name) : ""
    readonly property bool showsLogo: logoUrl.length > 0 && logo.status !== Image.Error
    readonly property real pillHeight: compact ? 26 : 32

    visible: name.length > 0
    implicitWidth: visible ? pill.width : 0
    implicitHeight: visible ? pill.height : 0

    Rectangle {
        id: pill
        width: row.implicitWidth + 2 * (badge.compact ? 10 : 12)
        height: badge.pillHeight
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.2)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
        Accessible.role: Accessible.StaticText
        Accessible.name: badge.name
        HoverHandler { id: pillHover }
        ToolTip.visible: badge.showsLogo && pillHover.hovered
        ToolTip.text: badge.name

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Item {
                visible: badge.showsLogo
                width: badge.compact ? 22 : 26
                height: badge.compact ? 14 : 16
                anchors.verticalCenter: parent.verticalCenter
                Image {
                    id: logo
                    objectName: "providerLogo"
                    anchors.fill: parent
                    source: badge.logoUrl.length > 0 ? ImageSources.cached(badge.logoUrl) : ""
                    asynchronous: true
                    fillMode: Image.PreserveAspectFit
                    sourceSize.height: 48
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, badge.compact ? 92 : 140)
                text: badge.name
                font.family: "Inter"
                font.pixelSize: badge.compact ? 12 : 14
                font.weight: badge.showsLogo ? Font.DemiBold : Font.Bold
                color: Qt.rgba(1, 1, 1, 0.94)
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.35)
                elide: Text.ElideRight
            }
        }
    }
}
