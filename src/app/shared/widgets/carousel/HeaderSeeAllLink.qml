import QtQuick
import Orvik

// "See all" and a forward arrow in a rail's header on phones and tablets.
Item {
    id: link

    property color linkColor: AppColors.textSecondary
    signal activated()

    implicitWidth: Math.max(44, row.implicitWidth + 8)
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: AppTexts.l10n.seeAllLabel
    Accessible.onPressAction: link.activated()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: tap.pressed ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    }
    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.seeAllLabel
            font.family: "Inter"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: link.linkColor
            Accessible.ignored: true
        }
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xE13A
            size: 20
            color: link.linkColor
        }
    }
    TapHandler { id: tap; onTapped: link.activated() }
}
