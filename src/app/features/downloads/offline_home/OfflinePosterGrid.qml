import QtQuick
import Orvik

// A grid of poster cards of the offline home (the downloaded movies or the downloaded series) under its
// heading: tiles at most 140 wide (220 on a TV), 12 apart, 2:3, each with its title and subtitle under
// it. While the list loads, a spinner when `showsLoading`; on failure, the error's text; an empty list
// shows nothing. Arrows move in the grid (those that leave it are the page's); OK activates the card.
// A card is built once it comes within a screen of the page's viewport (`visibleTop`..`visibleBottom`,
// in the grid's own coordinates), so a long grid builds only what the user reaches.
FocusScope {
    id: pane

    property var cards: null
    property string heading: ""
    property bool showsLoading: true
    property real visibleTop: 0
    property real visibleBottom: 100000
    readonly property bool hasCards: cards !== null && cards.status === OfflineTileListModel.Ready && cards.count > 0
    readonly property alias currentIndex: grid.currentIndex
    signal activated(int index)
    signal cardFocused(Item card)

    readonly property real spacing: 12
    readonly property real maxTile: Responsive.isTV ? 220 : 140
    readonly property int columns: Math.max(1, Math.ceil((width + spacing) / (maxTile + spacing)))
    readonly property real tileWidth: (width - spacing * (columns - 1)) / columns

    implicitHeight: {
        if (hasCards)
            return title.height + 12 + grid.height
        if (cards !== null && cards.status === OfflineTileListModel.Failed)
            return failure.implicitHeight
        return cards !== null && cards.status === OfflineTileListModel.Loading && showsLoading ? 56 : 0
    }

    LoadingSpinner {
        objectName: pane.objectName + "Loading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        size: 40
        visible: pane.showsLoading && pane.cards !== null && pane.cards.status === OfflineTileListModel.Loading
    }
    StyledText {
        id: failure
        objectName: pane.objectName + "Error"
        width: pane.width
        visible: pane.cards !== null && pane.cards.status === OfflineTileListModel.Failed
        text: pane.cards !== null ? pane.cards.errorText : ""
        textStyle: AppTextStyles.bodyMedium
        color: AppColors.destructiveText
        wrapMode: Text.WordWrap
    }

    StyledText {
        id: title
        visible: pane.hasCards
        text: pane.heading
        textStyle: AppTextStyles.h3
    }

    GridView {
        id: grid
        objectName: pane.objectName + "Grid"
        y: title.height + 12
        // Whole cells of a tile and its spacing; the half pixel keeps the column count from rounding down.
        width: pane.width + pane.spacing + 0.5
        height: contentHeight
        visible: pane.hasCards
        focus: true
        interactive: false
        keyNavigationEnabled: true
        model: pane.hasCards ? pane.cards : null
        cellWidth: pane.tileWidth + pane.spacing
        cellHeight: pane.tileWidth * 1.5 + 8 + MediaCardRules.compactCaptionHeight(Responsive.textScaleFactor) + pane.spacing
        onActiveFocusChanged: if (activeFocus && (currentIndex < 0 || currentIndex >= count) && count > 0) currentIndex = 0

        delegate: FocusScope {
            id: cell
            required property int index
            required property string title
            required property string subtitle
            required property string imageUrl
            width: grid.cellWidth
            height: grid.cellHeight
            focus: GridView.isCurrentItem
            property bool reached: false
            readonly property bool inReach: y + height > pane.visibleTop - pane.height && y < pane.visibleBottom + pane.height
            onInReachChanged: if (inReach) reached = true
            Component.onCompleted: reached = inReach

            Loader {
                focus: true
                active: cell.reached || cell.activeFocus
                sourceComponent: MediaCard {
                    id: card
                    objectName: pane.objectName + "Card-" + cell.index
                    focus: true
                    cardWidth: pane.tileWidth
                    title: cell.title
                    subtitle: cell.subtitle
                    imageUrl: cell.imageUrl
                    showTitleOnHoverOnly: false
                    compactCaption: true
                    premiumCatalogStyle: true
                    onFocusToggled: (focused) => { if (focused) pane.cardFocused(card) }
                    onTapped: {
                        grid.currentIndex = cell.index
                        pane.activated(cell.index)
                    }
                }
            }
        }
    }

    // Up from the first row, and Down where no card lies below, leave the grid; so do Left from the
    // first column and Right from the last card of a row.
    function isOnFirstRow() { return grid.currentIndex < columns }
    function isOnLastRow() { return grid.currentIndex + columns >= grid.count }
    function isOnFirstColumn() { return grid.currentIndex % columns === 0 }
    function isOnLastColumn() { return grid.currentIndex % columns === columns - 1 || grid.currentIndex === grid.count - 1 }
}
