import QtQuick
import Orvik

// The small label on a card's image: `text` (11 px, semi-bold, white) on the badge colour at 50 %, or,
// with `rating` above 0, the star and the rating on black at 30 %. In the themed scope the fill is
// the solid second surface.
Rectangle {
    id: badge

    property string text: ""
    property color badgeColor: AppColors.accent
    property real rating: 0
    readonly property bool isRating: rating > 0

    implicitWidth: content.implicitWidth + (isRating ? 12 : 16)
    implicitHeight: content.implicitHeight + (isRating ? 6 : 8)
    radius: 6
    color: DeriroDedavorScope.active ? AppColors.surface2
                                      : (isRating ? Qt.rgba(0, 0, 0, 0.3) : AppColors.withOpacity(badgeColor, 0.5))
    border.width: 0.5
    border.color: Qt.rgba(1, 1, 1, 0.2)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        AppIconGlyph {
            visible: badge.isRating
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xE46A
            active: true
            size: 11
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.isRating ? MediaCardRules.ratingText(badge.rating) : badge.text
            font.family: "Inter"
            font.pixelSize: 11
            font.weight: badge.isRating ? Font.Bold : Font.DemiBold
            color: "white"
        }
    }
}
