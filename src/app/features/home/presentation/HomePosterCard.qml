import QtQuick
import Orvik

// A card of the home's rails on phones and tablets: the title's poster with the rail's badge, the
// favourite and watched marks and how far it was played. Enter activates it; holding OK runs
// `onLongPress` where the rail removes cards.
FocusableScaleWidget {
    id: card

    property string title: ""
    property string imageUrl: ""
    property string badge: ""
    property var progress: undefined
    property bool isWatched: false
    property bool isFavorite: false
    property real cardWidth: Responsive.carouselPosterWidth
    property real cardHeight: Responsive.carouselPosterHeight

    width: cardWidth
    height: cardHeight
    focusScale: 1.06
    borderRadius: 12
    tooltip: title

    MediaCardImage {
        width: card.cardWidth
        height: card.cardHeight
        imageUrl: card.imageUrl
        placeholderTitle: card.title
        aspectRatio: card.cardWidth / Math.max(1, card.cardHeight)
        badge: card.badge
        progress: card.progress || 0
        isWatched: card.isWatched
        isFavorite: card.isFavorite
        cardFocused: card.activeFocus
    }
}
