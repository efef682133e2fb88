import QtQuick
import Orvik

// One rail of the home: placeholders while it loads, the unavailable card with Retry when it failed,
// nothing but its gap when it is empty, else its row of cards. A card that gains focus tells `cardFocused`;
// Enter, holding OK, Back on the first card and Up or Down out of the row go to the page.
FocusScope {
    id: section

    property HomeRailModel rail: null
    property int region: HomeFocusRegions.Hero
    property string title: ""
    property string helperText: ""
    property bool poster: false
    property real cardWidth: Responsive.immersiveCardWidth
    property real cardHeight: cardWidth * 0.5625
    property real gap: 32
    // A rail without cards (empty, loading or failed) still leaves its gap below, so the rails under it
    // keep their places; the rail whose gap depends on its own cards says no.
    property bool keepsGapWithoutCards: true
    // False for the rail that takes no space at all until its list is there.
    property bool showsLoadingRow: true
    property var onSeeAll: null
    // The home page, which decides where Back on the first card goes.
    property Item page: null
    property bool removable: false
    // When the rail empties under the focus it says so, before its cards go, so that the page moves the
    // focus on.
    property bool handsOffWhenEmptied: false
    // Out of sight when the page is built: the cards come a frame later.
    property bool cardsDeferred: false
    readonly property bool shown: rail !== null && rail.status !== HomeRailModel.Empty
                                  && (showsLoadingRow || rail.status !== HomeRailModel.Loading)
    readonly property bool focusable: rail !== null && rail.status === HomeRailModel.Items
    readonly property alias row: carousel
    signal cardFocused(int index, var card)
    signal activated(int index)
    signal removalRequested(int index, Item card)
    signal leaveRequested(int direction)
    signal retryRequested()
    signal emptiedUnderFocus()

    objectName: rail ? "homeRail." + rail.railName : "homeRail"
    readonly property bool gapShown: focusable || keepsGapWithoutCards
    visible: shown || gapShown
    height: (shown ? (rail.status === HomeRailModel.Unavailable ? unavailableCard.height : carousel.implicitHeight) : 0)
            + (gapShown ? gap : 0)

    // The roles of a row, read again whenever a card of the rail changes.
    function entryAt(index) {
        return rail && rail.revision >= 0 ? rail.get(index) : ({})
    }
    function cardName(index) {
        return "homeCard." + (rail ? rail.railName : "") + "." + index
    }
    function reportCard(index) {
        if (rail && index < rail.count)
            cardFocused(index, rail.card(index))
    }
    // The row's focused card, else its first.
    function takeFocus() {
        if (!focusable)
            return false
        if (carousel.focusedIndex < 0)
            return carousel.focusFirstItem()
        carousel.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }

    // The first card, the row scrolled back to its start; false while the rail loads or has no cards.
    function takeFirstCard() {
        return focusable && carousel.goToFirstItem()
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            section.leaveRequested(event.key === Qt.Key_Up ? -1 : 1)
            event.accepted = true
        }
    }

    Connections {
        target: section.handsOffWhenEmptied ? section.rail : null
        function onEmptying() {
            if (section.activeFocus)
                section.emptiedUnderFocus()
        }
    }

    // Built only while the rail failed: most rails never show it.
    Loader {
        id: unavailableCard
        width: parent.width
        active: section.rail !== null && section.rail.status === HomeRailModel.Unavailable
        visible: active
        focus: active
        sourceComponent: HomeRailUnavailableCard {
            width: unavailableCard.width
            focus: true
            title: section.title
            onRetry: section.retryRequested()
        }
    }

    CarouselRow {
        id: carousel
        width: parent.width
        visible: section.shown && !unavailableCard.visible
        focus: visible
        title: section.title
        helperText: section.helperText
        isLoading: section.rail !== null && section.rail.status === HomeRailModel.Loading
        model: section.rail ? section.rail.count : 0
        itemWidth: section.cardWidth
        itemHeight: section.cardHeight
        // Light over the desktop backdrop; the poster rows keep the theme's own colours.
        titleColor: section.poster ? "transparent" : "white"
        helperTextColor: section.poster ? "transparent" : Qt.rgba(1, 1, 1, 0.72)
        seeAllColor: section.poster ? "transparent" : Qt.rgba(1, 1, 1, 0.86)
        focusAlignment: section.poster ? 0 : 0.08
        itemsDeferred: section.cardsDeferred
        onSeeAll: section.onSeeAll
        onBackAtStart: function() { return section.page ? section.page.backFromRailStart(section) : false }
        onItemFocused: (index) => section.reportCard(index)
        delegate: section.poster ? posterCard : immersiveCard
    }

    Component {
        id: immersiveCard
        HomeImmersiveCard {
            id: cardView
            property int itemIndex: 0
            readonly property var entry: section.entryAt(itemIndex)
            objectName: section.cardName(itemIndex)
            cardWidth: section.cardWidth
            cardHeight: section.cardHeight
            title: entry.title || ""
            imageUrl: entry.imageUrl || ""
            titleLogoUrl: entry.titleLogoUrl || ""
            badge: entry.badge || ""
            progress: entry.progress
            isWatched: entry.watched || false
            isFavorite: entry.favorite || false
            onTapped: section.activated(itemIndex)
            onLongPress: section.removable ? function() { section.removalRequested(cardView.itemIndex, cardView) } : null
            // A rested pointer moves the spotlight as the focus does.
            onHovered: section.reportCard(itemIndex)
            onRefocused: section.reportCard(itemIndex)
        }
    }
    Component {
        id: posterCard
        HomePosterCard {
            id: cardView
            property int itemIndex: 0
            readonly property var entry: section.entryAt(itemIndex)
            objectName: section.cardName(itemIndex)
            cardWidth: section.cardWidth
            cardHeight: section.cardHeight
            title: entry.title || ""
            imageUrl: entry.posterUrl || ""
            badge: entry.badge || ""
            progress: entry.progress
            isWatched: entry.watched || false
            isFavorite: entry.favorite || false
            onTapped: section.activated(itemIndex)
            onLongPress: section.removable ? function() { section.removalRequested(cardView.itemIndex, cardView) } : null
            HoverHandler { onHoveredChanged: if (hovered) section.reportCard(cardView.itemIndex) }
        }
    }
}
