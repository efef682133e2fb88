import QtQuick
import Orvik

// The grid of the series tab: placeholders on the first load, the error with Retry, the empty view, or
// the poster cards (only those in sight are built). Near the end of the scroll, while the cards do not
// fill the view, or on Down on the last row, asks for the next page; Down never leaves the grid. Up from
// the first row and Left from the first column hand the focus back (`leftTop`, `leftStart`).
FocusScope {
    id: pane

    property SeriesScreenModel model: null
    property real sideInset: 24
    property real gap: 20
    property real minCellWidth: 190
    property real bottomInset: 24
    property real topInset: 16
    // A fixed number of columns; 0 fits as many cards of `minCellWidth` as the width holds.
    property int columnCount: 0
    // A card's width over its height; 0 leaves room for the poster and its caption below.
    property real cardAspectRatio: 0
    // Asked before Down moves: true keeps the focus where it is.
    property var holdsDown: null
    property int titleMaxLines: 2
    // On a television a card shows its title only while it has the focus or the pointer.
    property bool titleOnFocusOnly: false
    // Stands over the skeleton while the first page loads.
    property Component loadingStatus: null
    readonly property alias grid: grid
    // The card a grid made in place of another over the same series starts on (the form a resize builds).
    property int startIndex: -1
    signal leftTop()
    signal leftStart()
    // Each card that becomes the current one: what a grid built after this one starts on.
    signal cardBecameCurrent(int index)

    // False when there is nothing to focus.
    function focusContent() {
        if (model.status === SeriesScreenModel.Items) {
            if (grid.currentIndex < 0)
                grid.currentIndex = Math.max(0, Math.min(pane.startIndex, grid.count - 1))
            grid.positionViewAtIndex(grid.currentIndex, GridView.Contain)
            grid.forceActiveFocus()
            return true
        }
        if (model.status === SeriesScreenModel.Failed && error.visible) {
            error.forceActiveFocus()
            return true
        }
        return false
    }
    function scrollToTop() {
        grid.positionViewAtBeginning()
        grid.currentIndex = grid.count > 0 ? 0 : -1
    }

    LaterLoader {
        anchors { fill: parent; leftMargin: pane.sideInset; rightMargin: pane.sideInset; topMargin: pane.topInset }
        wanted: pane.model.status === SeriesScreenModel.Loading
        sourceComponent: SkeletonGrid {
            objectName: "seriesGridLoading"
            count: 12
            aspectRatio: 1 / 1.65
            status: pane.loadingStatus
        }
    }
    ErrorStateWidget {
        id: error
        objectName: "seriesGridError"
        anchors.fill: parent
        visible: pane.model.status === SeriesScreenModel.Failed
        message: pane.model.pinnedSelected ? AppTexts.l10n.errorLoadingContent
                 : AppTexts.l10n.errorLoadingContent + "\n" + (pane.model.errorText.length > 0 ? pane.model.errorText : AppTexts.l10n.seriesUnexpectedError)
        retryAction: pane.model.pinnedSelected ? null : function() { pane.model.retry() }
    }
    EmptyStateWidget {
        objectName: "seriesGridEmpty"
        anchors.fill: parent
        visible: pane.model.status === SeriesScreenModel.Empty
        icon: pane.model.selectedGroup === "__favorites__" ? AppIcons.heart
              : pane.model.selectedGroup === "__watched__" ? AppIcons.eye : AppIcons.magnifyingGlass
        title: pane.model.selectedGroup === "__favorites__" ? AppTexts.l10n.seriesNoFavorites
               : pane.model.selectedGroup === "__watched__" ? AppTexts.l10n.seriesNoWatchedItems : AppTexts.l10n.noResults
        message: pane.model.pinnedSelected ? ""
                 : pane.model.hidingWatched ? AppTexts.l10n.seriesAllItemsWatched : AppTexts.l10n.tryChangingFilters
    }

    GridView {
        id: grid
        objectName: "seriesGrid"
        readonly property int columns: pane.columnCount > 0 ? pane.columnCount
                                       : Math.max(2, Math.min(12, Math.floor((width - 2 * pane.sideInset + pane.gap) / (pane.minCellWidth + pane.gap))))
        // Each cell holds a card and half a gap on either side, so that the view's own column count, which
        // it takes from the width inside its margins, is the one the keys go by. Whole pixels keep the
        // last column from being lost to rounding.
        readonly property real cardWidth: cellWidth - pane.gap
        anchors.fill: parent
        leftMargin: pane.sideInset - pane.gap / 2
        rightMargin: pane.sideInset - pane.gap / 2
        topMargin: pane.topInset
        bottomMargin: pane.bottomInset
        visible: pane.model.status === SeriesScreenModel.Items
        focus: visible
        clip: true
        model: pane.model.cards
        cellWidth: Math.floor((width - 2 * pane.sideInset + pane.gap) / columns)
        cellHeight: pane.cardAspectRatio > 0 ? cardWidth / pane.cardAspectRatio + pane.gap
                                             : cardWidth * 1.5 + 8 + 18 * Responsive.textScaleFactor + 36
        keyNavigationEnabled: true
        cacheBuffer: cellHeight * 2
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: -1
        onCurrentIndexChanged: if (currentIndex >= 0) pane.cardBecameCurrent(currentIndex)

        // The next page from 80 % of the scroll extent, or at once while the cards do not fill the view
        // (which no scroll would reach); "My list" and "Watched" page only by Down.
        function pageOnScroll() {
            if (pane.model.pinnedSelected || !visible)
                return
            const extent = contentHeight - height
            if (extent <= 0 || contentY - originY >= 0.8 * extent)
                pane.model.loadMore()
        }
        onContentYChanged: pageOnScroll()
        // Later, once the new cards are laid out.
        onCountChanged: Qt.callLater(pageOnScroll)
        onContentHeightChanged: Qt.callLater(pageOnScroll)
        onHeightChanged: Qt.callLater(pageOnScroll)

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down && typeof pane.holdsDown === "function" && pane.holdsDown()) {
                event.accepted = true
            } else if (event.key === Qt.Key_Up && grid.currentIndex < grid.columns) {
                pane.leftTop()
                event.accepted = true
            } else if (event.key === Qt.Key_Left && grid.currentIndex % grid.columns === 0) {
                pane.leftStart()
                event.accepted = true
            } else if (event.key === Qt.Key_Down && grid.currentIndex + grid.columns >= grid.count) {
                // No card below: the focus stays, and the next page comes when there is one.
                pane.model.loadMore()
                event.accepted = true
            }
        }

        delegate: FocusScope {
            id: cell
            required property int index
            required property string title
            required property string imageUrl
            required property string titleLogoUrl
            required property real rating
            required property bool watched
            required property bool favorite
            width: grid.cellWidth
            height: grid.cellHeight
            MediaCard {
                objectName: "seriesCard-" + cell.index
                x: pane.gap / 2
                focus: true
                cardWidth: grid.cardWidth
                title: cell.title
                imageUrl: cell.imageUrl
                titleLogoUrl: cell.titleLogoUrl
                rating: cell.rating
                isWatched: cell.watched
                isFavorite: cell.favorite
                premiumCatalogStyle: true
                compactCaption: !pane.titleOnFocusOnly
                showTitleOnHoverOnly: pane.titleOnFocusOnly
                titleMaxLines: pane.titleMaxLines
                onTapped: {
                    grid.currentIndex = cell.index
                    pane.model.open(cell.index)
                }
            }
        }
        footer: Item {
            width: grid.width - 2 * pane.sideInset
            height: pane.model.loadingMore ? 64 : 0
            LoadingSpinner {
                anchors.centerIn: parent
                size: 32
                visible: pane.model.loadingMore
            }
        }
    }

    CatalogLoadingOverlay {
        anchors.fill: parent
        shown: pane.model.reloading && grid.visible
    }
}
