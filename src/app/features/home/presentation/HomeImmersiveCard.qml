import QtQuick
import Orvik

// A card of the home's rails: the title's wide picture (or its poster on phones) with its title logo or
// title over it, the rail's badge, the favourite and watched marks and how far it was played. Enter
// activates it; holding OK runs `onLongPress` where the rail removes cards.
FocusableScaleWidget {
    id: card

    property string title: ""
    property string imageUrl: ""
    property string titleLogoUrl: ""
    property string badge: ""
    property real progress: 0
    property bool isWatched: false
    property bool isFavorite: false
    property bool poster: false
    property real cardWidth: Responsive.immersiveCardWidth
    property real cardHeight: cardWidth * 0.5625

    width: cardWidth
    height: cardHeight
    focusScale: 1.06
    borderRadius: 12
    tooltip: title

    MediaCardImage {
        width: card.cardWidth
        height: card.cardHeight
        imageUrl: card.imageUrl
        aspectRatio: card.cardWidth / Math.max(1, card.cardHeight)
        badge: card.badge
        progress: card.progress
        isWatched: card.isWatched
        isFavorite: card.isFavorite
        cardFocused: card.activeFocus
    }
    Rectangle {
        visible: !card.poster
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: card.cardHeight * 0.5
        radius: 12
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.78) }
        }
    }
    TmdbTitleTreatment {
        visible: !card.poster
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.bottom: parent.bottom
        anchors.bottomMargin: card.progress > 0 ? 16 : 12
        width: card.cardWidth * 0.7
        height: card.cardHeight * 0.3
        title: card.title
        logoUrl: card.titleLogoUrl
        logoWidth: width
        logoHeight: height
        alignment: Qt.AlignLeft | Qt.AlignBottom
        fallback: Component {
            StyledText {
                text: card.title
                textStyle: AppTextStyles.tuned(AppTextStyles.cardTitle, 16, 700)
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                verticalAlignment: Text.AlignBottom
            }
        }
    }
}
