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

    // The card that has the focus or takes it when the grid does; the list's own current index is its row.
    property int currentIndex: -1
    // The card a grid made in place of another over the same films starts on (the form a resize builds).
    property int startIndex: -1
    signal leftTop()
    signal leftEdge()
    // Each card that becomes the current one: what a grid built after this one starts on.
    signal cardBecameCurrent(int index)
    onCurrentIndexChanged: if (currentIndex >= 0) cardBecameCurrent(currentIndex)

    function focusContent() {
        if (model.status === MoviesScreenModel.Items) {
            keepCurrentInView()
            grid.forceActiveFocus()
            return true
        }
        if (model.status === MoviesScreenModel.Failed) { error.forceActiveFocus(); return true }
        return false
    }
    function setCurrent(index) {
        currentIndex = index
        const row = index < 0 ? -1 : Math.floor(index / columns)
        // Marked before the row becomes current, which hands it the focus at once.
        const target = row < 0 ? null : grid.itemAtIndex(row)
        if (target)
            target.focusColumn(index % columns, false)
        grid.currentIndex = row
        placeFocus()
    }
    // A move by the keys brings the card's row into view, as the list alone does not while a phone's
    // header slides with it.
    function moveTo(index) {
        setCurrent(index)
        grid.positionViewAtIndex(grid.currentIndex, ListView.Contain)
    }
    // Another column count lays every row out again from the start; the current card stays in view.
    onColumnsChanged: Qt.callLater(pane.keepCurrentInView)
    function keepCurrentInView() {
        keepCurrent()
        if (grid.currentIndex >= 0)
            grid.positionViewAtIndex(grid.currentIndex, ListView.Contain)
    }
    function keepCurrent() {
        const cards = model.cards.count
        setCurrent(cards === 0 ? -1 : Math.min(Math.max(0, currentIndex), cards - 1))
    }
    // The focus inside the current row follows the current card's column, which a reused row or a
    // new column count leaves elsewhere. Until the list's current row follows a new column count, it
    // may be a row without the current card: its cards take no focus, which would make one of them
    // the current card.
    function placeFocus() {
        const row = grid.currentItem
        if (row && currentIndex >= row.first && currentIndex < row.first + columns)
            row.focusColumn(currentIndex - row.first, grid.activeFocus)
    }
    function isPageKey(key) {
        return key === Qt.Key_PageDown || key === Qt.Key_PageUp || key === Qt.Key_ChannelDown || key === Qt.Key_ChannelUp
    }
    // A screenful of rows down or up, the focus on the card in the same column.
    function pageBy(forward) {
        const rows = Math.max(1, Math.floor(grid.height / grid.cellHeight))
        const step = rows * columns * (forward ? 1 : -1)
        moveTo(Math.max(0, Math.min(model.cards.count - 1, Math.max(0, currentIndex) + step)))
    }
    // Back inside the grid: a scrolled grid slides to its start and the first card takes the focus;
    // on the first card already, the Back is left to the page.
    function backToStart() {
        const start = grid.originY - grid.topMargin
        if (currentIndex <= 0 && grid.contentY <= start)
            return false
        if (grid.contentY > start) {
            toStart.to = start
            toStart.restart()
        } else {
            setCurrent(0)
        }
        return true
    }
    function focusFirstCard() {
        if (model.status !== MoviesScreenModel.Items)
            return false
        setCurrent(0)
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
        onFinished: pane.setCurrent(0)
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

    // A list of rows rather than a grid view: the list reuses the rows that scroll away, re-binding
    // their cards, where a grid view makes and drops a row of cards at each step.
    ListView {
        id: grid
        objectName: "moviesGrid"
        anchors { fill: parent; leftMargin: 14; rightMargin: 14 }
        visible: pane.model.status === MoviesScreenModel.Items
        focus: visible
        clip: true
        model: CardRowsModel {
            source: pane.model.cards
            columns: pane.columns
        }
        readonly property real cellWidth: width / pane.columns
        readonly property real cellHeight: (cellWidth - pane.spacing) * 1.5 + pane.spacing + 48
        topMargin: 16
        bottomMargin: Responsive.safePadding
        keyNavigationEnabled: false
        cacheBuffer: Responsive.posterGridCacheExtent
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // Later, not inside the move: the next page shows the footer's spinner, whose height moves the
        // view again, so asking at once would re-enter the footer's height while it is being set.
        onContentYChanged: Qt.callLater(pane.maybeLoadMore)
        onCountChanged: Qt.callLater(pane.maybeLoadMore)
        onCurrentItemChanged: pane.placeFocus()
        // Narrowed or widened (a window resized, the sidebar sliding in), the rows change height.
        onCellHeightChanged: Qt.callLater(pane.keepCurrentInView)
        // A form made over films already listed, as on turning from the desktop to a phone, goes on from
        // the card the one before had.
        Component.onCompleted: {
            pane.currentIndex = pane.startIndex
            Qt.callLater(pane.keepCurrentInView)
        }

        // New cards or another column count keep the current card where it still exists.
        // Once the list has laid out its rows again.
        Connections {
            target: grid.model
            function onModelReset() { Qt.callLater(pane.keepCurrent) }
            function onRowsInserted() { Qt.callLater(pane.keepCurrent) }
            function onRowsRemoved() { Qt.callLater(pane.keepCurrent) }
        }

        footer: Item {
            width: grid.width
            height: pane.model.loadingMore ? 64 : 0
            LoadingSpinner { anchors.centerIn: parent; size: 28; visible: pane.model.loadingMore }
        }

        Keys.onPressed: event => {
            const index = pane.currentIndex
            const count = pane.model.cards.count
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
            } else if (event.key === Qt.Key_Up) {
                pane.moveTo(index - pane.columns)
                event.accepted = true
            } else if (event.key === Qt.Key_Left && index % pane.columns === 0) {
                pane.leftEdge()
                event.accepted = true
            } else if (event.key === Qt.Key_Left) {
                pane.moveTo(index - 1)
                event.accepted = true
            } else if (event.key === Qt.Key_Right) {
                // Past the end of a row on to the first card of the next, as in reading order.
                if (index + 1 < count)
                    pane.moveTo(index + 1)
                event.accepted = true
            } else if (event.key === Qt.Key_Down && index + pane.columns >= count) {
                // The last row keeps the focus; the next page comes under it.
                event.accepted = true
                if (pane.model.hasMore && !pane.model.loadingMore)
                    pane.model.loadMore()
            } else if (event.key === Qt.Key_Down) {
                pane.moveTo(index + pane.columns)
                event.accepted = true
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Select) {
                if (!event.isAutoRepeat && index >= 0)
                    pane.model.activate(index)
                event.accepted = true
            }
        }

        delegate: FocusScope {
            id: row
            required property int first
            required property var cards
            width: grid.width
            height: grid.cellHeight

            // `now` when the grid has the focus: the row's own scope may have lost its card to a rebuild.
            function focusColumn(column, now) {
                const card = cells.itemAt(column)
                if (card && now)
                    card.forceActiveFocus()
                else if (card)
                    card.focus = true
            }
            // A row taken up again for other films keeps no focused card from the ones it showed.
            ListView.onReused: {
                for (let column = 0; column < cells.count; ++column) {
                    const cell = cells.itemAt(column)
                    if (cell)
                        cell.focus = false
                }
            }

            Repeater {
                id: cells
                model: pane.columns
                // Another column count builds the cards anew.
                onItemAdded: if (grid.currentItem === row) Qt.callLater(pane.placeFocus)
                MediaCard {
                    id: card
                    required property int index
                    readonly property int cardIndex: row.first + index
                    readonly property var movie: row.cards[index]
                    objectName: "movieCard-" + cardIndex
                    visible: movie !== undefined
                    x: index * grid.cellWidth + pane.spacing / 2
                    y: pane.spacing / 2
                    cardWidth: grid.cellWidth - pane.spacing
                    title: movie ? movie.title : ""
                    // The year and running time under the title on phones and tablets only.
                    subtitle: movie && !Responsive.isDesktop ? movie.subtitle : ""
                    imageUrl: movie ? movie.imageUrl : ""
                    rating: movie ? movie.rating : 0
                    isWatched: movie ? movie.watched : false
                    isFavorite: movie ? movie.favorite : false
                    showTitleOnHoverOnly: false
                    compactCaption: true
                    titleMaxLines: Responsive.isDesktop ? 2 : 4
                    premiumCatalogStyle: true
                    // A card focused from outside (a click, a page step) becomes the current one.
                    onActiveFocusChanged: if (activeFocus && pane.currentIndex !== cardIndex) pane.setCurrent(cardIndex)
                    onTapped: {
                        pane.setCurrent(card.cardIndex)
                        pane.model.activate(card.cardIndex)
                    }
                }
            }
        }
    }

    CatalogLoadingOverlay {
        anchors.fill: parent
        shown: pane.model.reloading
    }
}
