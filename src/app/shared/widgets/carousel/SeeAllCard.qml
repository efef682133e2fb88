import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The last card of a long rail: a forward arrow in a circle and "See all", with the item count from a
// card height above 96; compact up to a height of 90.
FocusableScaleWidget {
    id: card

    readonly property bool isSeeAllCard: true
    property real cardWidth: 200
    property real cardHeight: 300
    property int itemCount: 0
    readonly property bool compact: CarouselRowRules.compactSeeAll(cardHeight)

    width: cardWidth
    height: cardHeight
    focusScale: 1.05
    showFocusGlow: false
    borderRadius: 12
    tooltip: AppTexts.l10n.seeAllLabel

    Rectangle {
        width: card.cardWidth
        height: card.cardHeight
        radius: 12
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.08) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.03) }
        }
        RadialGradient {
            anchors.fill: parent
            anchors.margins: 1
            verticalOffset: -height * 0.2
            horizontalRadius: width * 0.6
            verticalRadius: height * 0.45
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.07) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 0
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: card.compact ? 42 : 52
                height: width
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.1)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.16)
                AppIconGlyph {
                    anchors.centerIn: parent
                    codePoint: 0xE13A
                    size: card.compact ? 20 : 24
                    color: "white"
                }
            }
            Item { width: 1; height: card.compact ? 10 : 14 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.seeAllLabel
                font.family: "Inter"
                font.pixelSize: card.compact ? 12 : 14
                font.weight: Font.DemiBold
                font.letterSpacing: 0.3
                color: "white"
            }
            Item { width: 1; height: 4; visible: CarouselRowRules.seeAllCount(card.cardHeight) }
            Text {
                visible: CarouselRowRules.seeAllCount(card.cardHeight)
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.itemCount + "+"
                font.family: "Inter"
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.45)
            }
        }
    }
}
