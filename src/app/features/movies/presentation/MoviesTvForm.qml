import QtQuick
import Orvik

// The Movies destination on a television: the remote-control frame of the on-demand tabs around a
// toolbar (the Categories button while the sidebar is closed, search, sort, hide watched, count) and
// the poster grid. The Categories button opens the sidebar and takes the focus back when it closes.
MediaTabTvFrame {
    id: form

    property MoviesScreenModel model: null
    readonly property alias grid: moviesGrid
    readonly property Item search: categoriesChip.visible ? categoriesChip : searchField

    contentType: "MOVIE"
    groups: model.groups
    groupsStatus: model.groupsLoaded ? "ready" : "loading"
    selectedGroup: model.selectedGroup
    pinnedEntries: page.pinnedEntries
    dialogBackdrop: page
    sidebarBoxName: "movies_categories_sidebar"
    sidebarName: "moviesSidebar"
    gridView: moviesGrid.grid
    gridFocusReturn: moviesGrid.grid
    hasFocusableContent: model.status === MoviesScreenModel.Items && model.cards.count > 0
    cardCount: model.cards.count
    loadingNextPage: model.loadingMore
    restingFocus: categoriesChip
    onGroupChosen: (name) => form.page.chooseGroup(name)

    Row {
        id: toolbar
        objectName: "movies.tv.toolbar"
        x: Responsive.safePadding
        y: 20
        spacing: 12
        height: 44

        MobileCatalogChip {
            id: categoriesChip
            objectName: "movies_categories_button"
            visible: !form.sidebarOpen
            glyph: AppIcons.list
            label: AppTexts.l10n.categoriesTitle
            action: function() { form.openSidebar(categoriesChip) }
            KeyNavigation.right: searchField
            keyHandler: (event, pressed) => pressed && event.key === Qt.Key_Down && moviesGrid.focusContent()
        }
        MoviesSearchField {
            id: searchField
            objectName: "movies.tv.search"
            width: Math.min(360, Math.max(200, form.width - form.sidebarWidth - 720))
            model: form.model
            scrollToTop: form.page.scrollToTop
            onSubmitted: moviesGrid.focusContent()
            KeyNavigation.left: categoriesChip
            KeyNavigation.right: choices.first
            Keys.onDownPressed: (event) => { event.accepted = moviesGrid.focusContent() }
        }
        MoviesToolbarChoices {
            id: choices
            model: form.model
            leftNeighbour: searchField
            enterGrid: function() { return moviesGrid.focusContent() }
            onSortChosen: form.page.scrollToTop()
        }
    }

    MoviesGrid {
        id: moviesGrid
        model: form.model
        startIndex: form.page.currentCard
        onCardBecameCurrent: (index) => form.page.currentCard = index
        anchors { left: parent.left; right: parent.right; top: toolbar.bottom; topMargin: 16; bottom: parent.bottom }
        remoteForm: true
        holdsDown: form.gridHoldsDown
        onLeftTop: (categoriesChip.visible ? categoriesChip : searchField).forceActiveFocus()
        onLeftEdge: form.openSidebar()
    }
}
