import QtQuick
import Orvik

// The Movies destination: the resizable category sidebar ("My list", "Watched", all films, then the
// categories) beside a toolbar (sidebar toggle, count, search, sort) and the poster grid.
// Category, sort, search and the switch live in the tab's state while the process runs. Right from
// the sidebar enters the toolbar; Left from the grid's first column returns to the sidebar; Up from
// the toolbar goes to the top navigation, as does Back (from the search field, Back goes to the first
// card). On a television: MoviesTvForm; on phones and tablets: MoviesCompactForm.
FocusScope {
    id: screen

    property int destinationIndex: 2
    property real topInset: 0
    property real bottomInset: 0
    property var onFocusTopNavigation: null
    property MobileBottomNavVisibility bottomNavVisibility: null
    property bool shownAsDestination: visible
    // Its own background fills the window: the main layout draws none under it.
    readonly property bool coversWindow: true
    readonly property alias model: movies
    // The remote-control form; a test may ask for it on this platform.
    property bool tvForm: Responsive.isTV
    readonly property Item form: formLoader.item
    // The grid's current card, kept for the form that a resize builds in place of the one shown.
    property int currentCard: -1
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
        sourceComponent: !Responsive.isDesktop ? compactForm : screen.tvForm ? tvFormComponent : desktopForm
    }

    Component {
        id: compactForm
        MoviesCompactForm {
            page: screen
            model: movies
            focus: true
        }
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
                // Sensitive categories stand as one locked entry while the profile locks them.
                SensitiveCategoryLock {
                    id: categoryLock
                    groups: movies.groups
                    onAccessGranted: Qt.callLater(() => sidebar.focusSelectedCategory())
                }
                CategoriesSidebar {
                    id: sidebar
                    objectName: "moviesSidebar"
                    width: screen.shownSidebarWidth
                    height: parent.height
                    contentType: "MOVIE"
                    groups: categoryLock.names
                    sensitiveCategoriesLocked: categoryLock.locked
                    lockedCategoryLabels: ({ [categoryLock.lockedEntry]: AppTexts.l10n.sensitiveCategoryLocked })
                    onLockedCategorySelected: categoryLock.requestAccess()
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

                // The sidebar toggle, the count, the search field (right-aligned, or on a second row of
                // its own below 800) and the sort, last.
                Item {
                    id: toolbar
                    objectName: "movies.desktop.toolbar"
                    readonly property bool wide: width >= 800
                    readonly property real searchStart: (countBadge.visible ? countBadge.x + countBadge.width : toggleChip.width) + 24
                    readonly property real searchEnd: choices.x - 16
                    x: 24
                    y: 16
                    width: content.width - 48
                    height: wide ? 44 : 44 + 12 + 44
                    function enterBelow() {
                        if (wide)
                            return grid.focusContent()
                        searchField.forceActiveFocus()
                        return true
                    }

                    MobileCatalogChip {
                        id: toggleChip
                        objectName: "movies.sidebar.toggle"
                        glyph: AppIcons.list
                        label: AppTexts.l10n.categoriesTitle
                        selected: screen.sidebarOpen
                        tooltip: screen.sidebarOpen ? AppTexts.l10n.hideCategories : AppTexts.l10n.showCategories
                        action: function() {
                            toggleChip.forceActiveFocus()
                            screen.sidebarOpen = !screen.sidebarOpen
                        }
                        KeyNavigation.right: toolbar.wide ? searchField : choices.first
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Left && screen.sidebarOpen) { sidebar.focusSelectedCategory(); return true }
                            return event.key === Qt.Key_Down && toolbar.enterBelow()
                        }
                    }
                    Rectangle {
                        id: countBadge
                        objectName: "moviesCount"
                        visible: movies.activeCount >= 0
                        x: toggleChip.width + 12
                        width: Math.min(220, countText.implicitWidth + 24)
                        height: 32
                        anchors.verticalCenter: toggleChip.verticalCenter
                        radius: height / 2
                        color: AppColors.surface2
                        StyledText {
                            id: countText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 24)
                            elide: Text.ElideRight
                            text: movies.activeCount >= 0 ? AppTexts.l10n.moviesCount(movies.activeCount) : ""
                            textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 700)
                            color: AppColors.textPrimary
                        }
                    }
                    MoviesSearchField {
                        id: searchField
                        objectName: "movies.desktop.search"
                        width: toolbar.wide ? Math.max(0, Math.min(420, toolbar.searchEnd - toolbar.searchStart)) : toolbar.width
                        x: toolbar.wide ? toolbar.searchEnd - width : 0
                        y: toolbar.wide ? 0 : 44 + 12
                        model: movies
                        scrollToTop: screen.scrollToTop
                        onSubmitted: grid.focusContent()
                        KeyNavigation.left: toolbar.wide ? toggleChip : null
                        KeyNavigation.right: toolbar.wide ? choices.first : null
                        Keys.onDownPressed: (event) => { event.accepted = grid.focusContent() }
                        Keys.onUpPressed: (event) => {
                            event.accepted = !toolbar.wide
                            if (event.accepted)
                                toggleChip.forceActiveFocus()
                        }
                        // Back leaves the field for the first card.
                        Keys.onEscapePressed: (event) => { event.accepted = grid.focusFirstCard() }
                    }
                    MoviesToolbarChoices {
                        id: choices
                        x: toolbar.width - width
                        model: movies
                        leftNeighbour: toolbar.wide ? searchField : toggleChip
                        enterGrid: function() { return toolbar.enterBelow() }
                        onSortChosen: screen.scrollToTop()
                    }
                }

                MoviesGrid {
                    id: grid
                    model: movies
                    startIndex: screen.currentCard
                    onCardBecameCurrent: (index) => screen.currentCard = index
                    anchors { left: parent.left; right: parent.right; top: toolbar.bottom; topMargin: 12; bottom: parent.bottom }
                    onLeftTop: searchField.forceActiveFocus()
                    onLeftEdge: desktop.focusSidebar()
                }
            }
        }
    }
}
