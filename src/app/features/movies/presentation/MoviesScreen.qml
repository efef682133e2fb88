import QtQuick
import Orvik

// The Movies destination: the resizable category sidebar ("My list", "Watched", all films, then the
// categories) beside a toolbar (sidebar toggle, search, sort, hide watched, count) and the poster grid.
// Category, sort, search and the switch live in the tab's state while the process runs. Right from
// the sidebar enters the toolbar; Left from the grid's first column returns to the sidebar; Up from
// the toolbar goes to the top navigation, as does Back (from the search field, Back goes to the first
// card). On a television: MoviesTvForm.
FocusScope {
    id: screen

    property int destinationIndex: 2
    property real topInset: 0
    property real bottomInset: 0
    property var onFocusTopNavigation: null
    property MobileBottomNavVisibility bottomNavVisibility: null
    property bool shownAsDestination: visible
    readonly property alias model: movies
    // The remote-control form; a test may ask for it on this platform.
    property bool tvForm: Responsive.isTV
    readonly property Item form: formLoader.item
    readonly property var pinnedEntries: [
        { id: "__favorites__", label: AppTexts.l10n.myList, icon: AppIcons.heart },
        { id: "__watched__", label: AppTexts.l10n.watched, icon: AppIcons.clockCounterClockwise }
    ]
    property bool sidebarOpen: Responsive.isDesktop
    property real sidebarWidth: 320
    readonly property real sidebarMaxWidth: CatalogSidebarResizeRules.maxWidthFor(width)
    readonly property real shownSidebarWidth: CatalogSidebarResizeRules.clamped(sidebarWidth, CatalogSidebarResizeRules.minWidth,
                                                                                 sidebarMaxWidth)
    signal noticeRequested(string kind, string text)
    signal openMovieRequested(double movieId, string title)

    function focusContent() {
        if (!form || form.grid.focusContent())
            return
        if (form.sidebarOpen)
            form.sidebar.focusSelectedCategory()
        else
            form.search.forceActiveFocus()
    }
    function scrollToTop() {
        if (form)
            form.grid.grid.positionViewAtBeginning()
        return true
    }
    function focusTop() {
        if (typeof onFocusTopNavigation === "function")
            onFocusTopNavigation()
    }
    function chooseGroup(name) {
        if (name === movies.selectedGroup)
            return
        movies.selectedGroup = name
        scrollToTop()
    }

    MoviesScreenModel {
        id: movies
        onOpenMovieRequested: (movieId, title) => screen.openMovieRequested(movieId, title)
        onNoticeRequested: (kind, text) => screen.noticeRequested(kind, text)
    }

    // Back from a film's page: a film may be opened again.
    onActiveFocusChanged: if (activeFocus) movies.detailClosed()

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Keys.onUpPressed: (event) => {
        event.accepted = true
        const sidebar = form ? form.sidebar : null
        if (sidebar && sidebar.activeFocus && !sidebar.editButtonFocused)
            sidebar.focusEditButton()
        else
            screen.focusTop()
    }
    Keys.onEscapePressed: (event) => {
        event.accepted = typeof screen.onFocusTopNavigation === "function"
        if (event.accepted)
            screen.focusTop()
    }

    Loader {
        id: formLoader
        anchors { fill: parent; topMargin: screen.topInset; bottomMargin: screen.bottomInset }
        focus: true
        sourceComponent: screen.tvForm && Responsive.isDesktop ? tvFormComponent : desktopForm
    }

    Component {
        id: tvFormComponent
        MoviesTvForm {
            page: screen
            model: movies
            focus: true
        }
    }

    Component {
        id: desktopForm
        FocusScope {
            id: desktop
            readonly property alias sidebar: sidebar
            readonly property alias grid: grid
            readonly property alias search: searchField
            readonly property bool sidebarOpen: screen.sidebarOpen
            focus: true
            function focusSidebar() {
                if (screen.sidebarOpen)
                    sidebar.focusSelectedCategory()
                else
                    toggleChip.forceActiveFocus()
            }

            Item {
                id: sidebarBox
                objectName: "movies_categories_sidebar"
                width: screen.sidebarOpen ? screen.shownSidebarWidth : 0
                height: parent.height
                clip: true
                enabled: screen.sidebarOpen
                CategoriesSidebar {
                    id: sidebar
                    objectName: "moviesSidebar"
                    width: screen.shownSidebarWidth
                    height: parent.height
                    contentType: "MOVIE"
                    groups: movies.groups
                    groupsStatus: movies.groupsLoaded ? "ready" : "loading"
                    selectedGroup: movies.selectedGroup
                    pinnedEntries: screen.pinnedEntries
                    dialogBackdrop: screen
                    onGroupSelected: (name) => screen.chooseGroup(name)
                    onRequestContentFocus: function() { toggleChip.forceActiveFocus() }
                }
            }
            CatalogSidebarResizeHandle {
                objectName: "movies.sidebar.resize"
                visible: screen.sidebarOpen
                anchors.left: sidebarBox.right
                height: parent.height
                panelWidth: screen.shownSidebarWidth
                maxWidth: screen.sidebarMaxWidth
                onResized: (width) => screen.sidebarWidth = width
            }

            FocusScope {
                id: content
                anchors { left: sidebarBox.right; leftMargin: screen.sidebarOpen ? 8 : 0; right: parent.right; top: parent.top; bottom: parent.bottom }
                focus: true

                Row {
                    id: toolbar
                    objectName: "movies.desktop.toolbar"
                    x: 16
                    y: 8
                    spacing: 10
                    height: 44

                    MobileCatalogChip {
                        id: toggleChip
                        objectName: "movies.sidebar.toggle"
                        glyph: AppIcons.list
                        label: AppTexts.l10n.categoriesTitle
                        selected: screen.sidebarOpen
                        action: function() { screen.sidebarOpen = !screen.sidebarOpen }
                        KeyNavigation.right: searchField
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Left && screen.sidebarOpen) { sidebar.focusSelectedCategory(); return true }
                            return event.key === Qt.Key_Down && grid.focusContent()
                        }
                    }
                    MobileCatalogSearchField {
                        id: searchField
                        objectName: "movies.desktop.search"
                        width: Math.min(360, Math.max(200, content.width - 560))
                        hint: AppTexts.l10n.moviesSearchHint
                        text: movies.searchText
                        onEdited: (text) => movies.searchText = text
                        onCleared: movies.searchText = ""
                        onSubmitted: grid.focusContent()
                        KeyNavigation.left: toggleChip
                        KeyNavigation.right: choices.first
                        Keys.onDownPressed: (event) => { event.accepted = grid.focusContent() }
                        // Back leaves the field for the first card.
                        Keys.onEscapePressed: (event) => { event.accepted = grid.focusFirstCard() }
                    }
                    MoviesToolbarChoices {
                        id: choices
                        model: movies
                        leftNeighbour: searchField
                        enterGrid: function() { return grid.focusContent() }
                        onSortChosen: screen.scrollToTop()
                    }
                }

                MoviesGrid {
                    id: grid
                    model: movies
                    anchors { left: parent.left; right: parent.right; top: toolbar.bottom; topMargin: 8; bottom: parent.bottom }
                    onLeftTop: searchField.forceActiveFocus()
                    onLeftEdge: desktop.focusSidebar()
                }
            }
        }
    }
}
