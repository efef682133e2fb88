import QtQuick
import Orvik

// The poster grid of the movies tab: the skeleton on the first load, the error view with Retry, the
// empty view, or the cards (only those near the view are built). Down on the last row asks for the
// next page, as does scrolling past 80 % of the loaded films outside "My list" and "Watched"; Up from
// the first row and Left from the first column leave the grid. In the remote-control form the Page,
// Channel and Back keys are left to the form around it.
FocusScope {
    id: pane

    required property MoviesScreenModel model
    readonly property alias grid: grid
    // Cells 210 wide at least with 20 between them on the desktop; the form's own column count elsewhere.
    readonly property real spacing: Responsive.isMobile ? 12 : 20
    readonly property int columns: Responsive.isDesktop ? Math.max(2, Math.min(12, Math.floor((width - 28) / 210)))
                                                        : Responsive.gridColumns
    property bool remoteForm: false
    // Keeps the loading, error and empty views clear of a header laid over the grid.
    property real statesTopInset: 0
    // Asked before Down moves: true keeps the focus where it is.
    property var holdsDown: null
    signal leftTop()
    signal leftEdge()

    function focusContent() {
        if (model.status === MoviesScreenModel.Items) {
            if (grid.currentIndex < 0)
                grid.currentIndex = 0
            grid.forceActiveFocus()
            return true
        }
        if (model.status === MoviesScreenModel.Failed) { error.forceActiveFocus(); return true }
        return false
    }
    function isPageKey(key) {
        return key === Qt.Key_PageDown || key === Qt.Key_PageUp || key === Qt.Key_ChannelDown || key === Qt.Key_ChannelUp
    }
    // A screenful of rows down or up, the focus on the card in the same column.
    function pageBy(forward) {
        const rows = Math.max(1, Math.floor(grid.height / grid.cellHeight))
        const step = rows * columns * (forward ? 1 : -1)
        grid.currentIndex = Math.max(0, Math.min(grid.count - 1, Math.max(0, grid.currentIndex) + step))
    }
    // Back inside the grid: a scrolled grid slides to its start and the first card takes the focus;
    // on the first card already, the Back is left to the page.
    function backToStart() {
        const start = grid.originY - grid.topMargin
        if (grid.currentIndex <= 0 && grid.contentY <= start)
            return false
        if (grid.contentY > start) {
            toStart.to = start
            toStart.restart()
        } else {
            grid.currentIndex = 0
        }
        return true
    }
    function focusFirstCard() {
        if (model.status !== MoviesScreenModel.Items)
            return false
        grid.currentIndex = 0
        grid.positionViewAtBeginning()
        grid.forceActiveFocus()
        return true
    }
    NumberAnimation {
        id: toStart
        target: grid
        property: "contentY"
        duration: AppMotion.duration(300)
        easing.type: Easing.OutCubic
        onFinished: grid.currentIndex = 0
    }

    function maybeLoadMore() {
        if (!model.pinned && model.hasMore && grid.contentHeight > 0
                && grid.contentY + grid.height >= 0.8 * grid.contentHeight)
            model.loadMore()
    }

    LaterLoader {
        anchors { fill: parent; topMargin: pane.statesTopInset }
        wanted: pane.model.status === MoviesScreenModel.Loading
        sourceComponent: SkeletonGrid {}
    }
    ErrorStateWidget {
        id: error
        objectName: "moviesError"
        anchors { fill: parent; topMargin: pane.statesTopInset }
        visible: pane.model.status === MoviesScreenModel.Failed
        message: AppTexts.l10n.moviesUnexpectedError
        retryAction: function() { pane.model.retry() }
    }
    EmptyStateWidget {
        objectName: "moviesEmpty"
        anchors { fill: parent; topMargin: pane.statesTopInset }
        visible: pane.model.status === MoviesScreenModel.Empty
        icon: pane.model.selectedGroup === "__favorites__" ? AppIcons.heart
            : pane.model.selectedGroup === "__watched__" ? AppIcons.clockCounterClockwise : AppIcons.filmStrip
        title: pane.model.emptyTitle
        message: pane.model.emptyMessage
    }

    GridView {
        id: grid
        objectName: "moviesGrid"
        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
        visible: pane.model.status === MoviesScreenModel.Items
        focus: visible
        clip: true
        model: pane.model.cards
        cellWidth: width / pane.columns
        cellHeight: (cellWidth - pane.spacing) * 1.5 + pane.spacing + 48
        topMargin: 16
        bottomMargin: Responsive.safePadding
        keyNavigationEnabled: true
        cacheBuffer: Responsive.posterGridCacheExtent
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // Later, not inside the move: the next page shows the footer's spinner, whose height moves the
        // view again, so asking at once would re-enter the footer's height while it is being set.
        onContentYChanged: Qt.callLater(pane.maybeLoadMore)
        onCountChanged: Qt.callLater(pane.maybeLoadMore)

        footer: Item {
            width: grid.width
            height: pane.model.loadingMore ? 64 : 0
            LoadingSpinner { anchors.centerIn: parent; size: 28; visible: pane.model.loadingMore }
        }

        Keys.onPressed: event => {
            const index = grid.currentIndex
            if (pane.remoteForm && (pane.isPageKey(event.key) || event.key === Qt.Key_Escape || event.key === Qt.Key_Back)) {
                event.accepted = false
            } else if (event.key === Qt.Key_Down && typeof pane.holdsDown === "function" && pane.holdsDown()) {
                event.accepted = true
            } else if (pane.isPageKey(event.key)) {
                // Handled at either end too, so the page around does not take it.
                pane.pageBy(event.key === Qt.Key_PageDown || event.key === Qt.Key_ChannelDown)
                event.accepted = true
            } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                // A held Back runs the rule once.
                event.accepted = event.isAutoRepeat || pane.backToStart()
            } else if (event.key === Qt.Key_Up && index < pane.columns) {
                pane.leftTop()
                event.accepted = true
            } else if (event.key === Qt.Key_Left && index % pane.columns === 0) {
                pane.leftEdge()
                event.accepted = true
            } else if (event.key === Qt.Key_Down && index + pane.columns >= grid.count) {
                // The last row keeps the focus; the next page comes under it.
                event.accepted = true
                if (pane.model.hasMore && !pane.model.loadingMore)
                    pane.model.loadMore()
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Select) {
                if (!event.isAutoRepeat && index >= 0)
                    pane.model.activate(index)
                event.accepted = true
            }
        }

        delegate: FocusScope {
            id: cell
            required property int index
            required property string title
            required property string imageUrl
            required property string subtitle
            required property real rating
            required property bool watched
            required property bool favorite
            width: grid.cellWidth
            height: grid.cellHeight
            MediaCard {
                objectName: "movieCard-" + cell.index
                x: pane.spacing / 2
                y: pane.spacing / 2
                focus: true
                cardWidth: grid.cellWidth - pane.spacing
                title: cell.title
                // The year and running time under the title on phones and tablets only.
                subtitle: Responsive.isDesktop ? "" : cell.subtitle
                imageUrl: cell.imageUrl
                rating: cell.rating
                isWatched: cell.watched
                isFavorite: cell.favorite
                showTitleOnHoverOnly: false
                compactCaption: true
                titleMaxLines: Responsive.isDesktop ? 2 : 4
                premiumCatalogStyle: true
                onTapped: {
                    grid.currentIndex = cell.index
                    pane.model.activate(cell.index)
                }
            }
        }
    }

    CatalogLoadingOverlay {
        anchors.fill: parent
        shown: pane.model.reloading
    }
}
