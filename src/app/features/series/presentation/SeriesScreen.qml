import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The Series destination. On desktop windows: the resizable category sidebar (with "My list" and
// "Watched" pinned) beside a toolbar (sidebar toggle, count, search, sort) and the poster grid. In
// narrower windows: the title with the count, the search field, the category selector and the sort
// above the grid. On a television: SeriesTvForm. Category, sort and search live in the series tab's
// state and outlive the screen; a chosen card opens its series page.
FocusScope {
    id: screen

    property int destinationIndex: 3
    property real topInset: 0
    property real bottomInset: 0
    property var onFocusTopNavigation: null
    property MobileBottomNavVisibility bottomNavVisibility: null
    readonly property bool desktop: Responsive.isDesktop
    // The remote-control form; a test may ask for it on this platform.
    property bool tvForm: Responsive.isTV
    readonly property alias model: seriesModel
    property bool sidebarVisible: true
    // The grid's current card, kept for the form that a resize builds in place of the one shown.
    property int currentCard: -1
    property real sidebarWidth: 320
    readonly property real sidebarMaxWidth: CatalogSidebarResizeRules.maxWidthFor(width)
    readonly property real shownSidebarWidth: CatalogSidebarResizeRules.clamped(sidebarWidth, CatalogSidebarResizeRules.minWidth,
                                                                                 sidebarMaxWidth)
    readonly property var pinnedEntries: [
        { id: "__favorites__", label: AppTexts.l10n.myList, icon: AppIcons.heart },
        { id: "__watched__", label: AppTexts.l10n.watched, icon: AppIcons.eye }
    ]
    signal openSeriesRequested(double seriesId, string title)

    function focusContent() {
        const form = formLoader.item
        if (!form)
            return
        if (form.grid.focusContent())
            return
        if (desktop && sidebarVisible)
            form.sidebar.focusSelectedCategory()
        else
            form.search.forceActiveFocus()
    }
    function scrollToTop() {
        if (formLoader.item)
            formLoader.item.grid.scrollToTop()
        return true
    }
    function focusTop() {
        if (typeof onFocusTopNavigation === "function")
            onFocusTopNavigation()
    }
    function focusSidebar() {
        const form = formLoader.item
        if (sidebarVisible && form && form.sidebar)
            form.sidebar.focusSelectedCategory()
        else if (form && form.toggleButton)
            form.toggleButton.forceActiveFocus(Qt.OtherFocusReason)
    }
    function sortLabel(sort) { return AppTexts.l10n[seriesModel.sortTextKey(sort)] }

    SeriesScreenModel {
        id: seriesModel
        onOpenSeriesRequested: (seriesId, title) => screen.openSeriesRequested(seriesId, title)
        onScrollToTopRequested: screen.scrollToTop()
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    // Up and Back that nothing inside took go to the top navigation.
    Keys.onUpPressed: (event) => {
        event.accepted = true
        const sidebar = formLoader.item ? formLoader.item.sidebar : null
        if (sidebar && sidebar.activeFocus && !sidebar.editButtonFocused)
            sidebar.focusEditButton()
        else
            screen.focusTop()
    }
    Keys.onDownPressed: (event) => {
        const sidebar = formLoader.item ? formLoader.item.sidebar : null
        event.accepted = sidebar !== null && sidebar.editButtonFocused
                         && FocusMoves.moveFocus(screen.Window.activeFocusItem, FocusMoves.Down)
    }
    Keys.onEscapePressed: (event) => {
        event.accepted = screen.desktop && typeof screen.onFocusTopNavigation === "function"
        if (event.accepted)
            screen.focusTop()
    }

    Loader {
        id: formLoader
        anchors.fill: parent
        anchors.topMargin: screen.topInset
        focus: true
        sourceComponent: screen.tvForm && screen.desktop ? tvFormComponent : screen.desktop ? desktopForm : compactForm
    }

    Component {
        id: tvFormComponent
        SeriesTvForm {
            page: screen
            model: seriesModel
            focus: true
        }
    }

    Component {
        id: desktopForm
        FocusScope {
            readonly property alias sidebar: sidebar
            readonly property alias grid: seriesGrid
            readonly property alias search: searchField
            readonly property alias toggleButton: toggle
            focus: true

            Item {
                id: sidebarBox
                objectName: "series_categories_sidebar"
                width: screen.sidebarVisible ? screen.shownSidebarWidth : 0
                height: parent.height
                clip: true
                enabled: screen.sidebarVisible
                // Sensitive categories stand as one locked entry while the profile locks them.
                SensitiveCategoryLock {
                    id: categoryLock
                    groups: seriesModel.groups
                    onAccessGranted: Qt.callLater(() => sidebar.focusSelectedCategory())
                }
                // The sidebar keeps its full width (and its state) while the box hides it.
                CategoriesSidebar {
                    id: sidebar
                    objectName: "seriesGroupsSidebar"
                    width: screen.shownSidebarWidth
                    height: parent.height
                    contentType: "SERIES"
                    groups: categoryLock.names
                    sensitiveCategoriesLocked: categoryLock.locked
                    lockedCategoryLabels: ({ [categoryLock.lockedEntry]: AppTexts.l10n.sensitiveCategoryLocked })
                    onLockedCategorySelected: categoryLock.requestAccess()
                    groupsStatus: seriesModel.groupsStatus
                    selectedGroup: seriesModel.selectedGroup
                    pinnedEntries: screen.pinnedEntries
                    dialogBackdrop: screen
                    onGroupSelected: (name) => seriesModel.selectedGroup = name
                    onRetryRequested: seriesModel.retryGroups()
                    onRequestContentFocus: function() {
                        if (!seriesGrid.focusContent())
                            searchField.forceActiveFocus()
                    }
                }
            }
            CatalogSidebarResizeHandle {
                id: handle
                objectName: "series.sidebar.resize"
                visible: screen.sidebarVisible
                anchors.left: sidebarBox.right
                height: parent.height
                panelWidth: screen.shownSidebarWidth
                maxWidth: screen.sidebarMaxWidth
                onResized: (width) => screen.sidebarWidth = width
            }

            Item {
                id: content
                anchors.left: handle.visible ? handle.right : sidebarBox.right
                anchors.right: parent.right
                height: parent.height

                Item {
                    id: toolbar
                    objectName: "series.desktop.toolbar"
                    readonly property bool wide: width >= 800
                    x: 24
                    y: 16
                    width: parent.width - 48
                    height: wide ? 52 : 52 + 12 + 52

                    FocusableScaleWidget {
                        id: toggle
                        objectName: "series.sidebar.toggle"
                        width: 52
                        height: 52
                        focusScale: 1.05
                        borderRadius: 12
                        selected: screen.sidebarVisible
                        tooltip: screen.sidebarVisible ? AppTexts.l10n.hideCategories : AppTexts.l10n.showCategories
                        onTapped: {
                            toggle.forceActiveFocus(Qt.OtherFocusReason)
                            screen.sidebarVisible = !screen.sidebarVisible
                        }
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Right) { searchField.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Down) { if (!seriesGrid.focusContent()) searchField.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Left && screen.sidebarVisible) { screen.focusSidebar(); return true }
                            if (event.key === Qt.Key_Up) { screen.focusTop(); return true }
                            return false
                        }
                        LiveBarButtonFace { codePoint: AppIcons.list; active: screen.sidebarVisible }
                    }
                    Rectangle {
                        id: countBadge
                        objectName: "seriesCountBadge"
                        visible: seriesModel.count >= 0
                        anchors.left: toggle.right
                        anchors.leftMargin: 12
                        y: (52 - height) / 2
                        width: Math.min(220, countText.implicitWidth + 28)
                        height: 36
                        radius: 18
                        color: AppColors.surface2
                        border.width: 1
                        border.color: AppColors.border
                        StyledText {
                            id: countText
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, 192)
                            elide: Text.ElideRight
                            text: seriesModel.count >= 0 ? AppTexts.l10n.seriesCount(seriesModel.count) : ""
                            textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 700)
                        }
                    }
                    TvImeTextField {
                        id: searchField
                        objectName: "series.desktop.search"
                        readonly property real leftEdge: (countBadge.visible ? countBadge.x + countBadge.width : toggle.width) + 16
                        x: toolbar.wide ? Math.max(leftEdge, sort.x - 16 - width) : 0
                        y: toolbar.wide ? 0 : 52 + 12
                        width: toolbar.wide ? Math.min(420, sort.x - 16 - leftEdge) : toolbar.width
                        height: 52
                        leftPadding: 44
                        rightPadding: clearButton.visible ? 48 : 16
                        placeholderText: seriesModel.pinnedSelected ? AppTexts.l10n.seriesSearchAllHint : AppTexts.l10n.seriesSearchHint
                        text: seriesModel.searchText
                        inputMethodHints: Qt.ImhNoPredictiveText
                        onTextEdited: seriesModel.search(text, true)
                        onAccepted: if (!seriesGrid.focusContent()) toggle.forceActiveFocus()
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_Down) {
                                event.accepted = seriesGrid.focusContent()
                            } else if (event.key === Qt.Key_Up) {
                                screen.focusTop()
                                event.accepted = true
                            } else if (event.key === Qt.Key_Left && searchField.cursorPosition === 0) {
                                toggle.forceActiveFocus()
                                event.accepted = true
                            } else if (event.key === Qt.Key_Right && searchField.cursorPosition === searchField.length) {
                                if (clearButton.visible)
                                    clearButton.forceActiveFocus()
                                else
                                    sort.forceActiveFocus()
                                event.accepted = true
                            }
                        }
                        AppIconGlyph {
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: AppIcons.magnifyingGlass
                            size: 18
                            color: AppColors.textSecondary
                        }
                        FocusableScaleWidget {
                            id: clearButton
                            objectName: "seriesClearSearch"
                            visible: searchField.text.length > 0
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 36
                            borderRadius: 18
                            tooltip: AppTexts.l10n.seriesClearSearch
                            onTapped: {
                                seriesModel.search("", true)
                                searchField.forceActiveFocus()
                            }
                            keyHandler: (event, pressed) => {
                                if (!pressed)
                                    return false
                                if (event.key === Qt.Key_Left) { searchField.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Right) { sort.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) return seriesGrid.focusContent()
                                return false
                            }
                            AppIconGlyph {
                                anchors.centerIn: parent
                                codePoint: AppIcons.close
                                size: 16
                                color: AppColors.textSecondary
                            }
                        }
                    }
                    SeriesSortButton {
                        id: sort
                        objectName: "seriesSortButton"
                        anchors.right: parent.right
                        sort: seriesModel.sort
                        menu: seriesModel.sortMenu
                        labelOf: screen.sortLabel
                        onChosen: (value) => seriesModel.sort = value
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Left) { searchField.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Down) { if (!seriesGrid.focusContent()) searchField.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Up) { screen.focusTop(); return true }
                            return event.key === Qt.Key_Right
                        }
                    }
                }

                SeriesGrid {
                    id: seriesGrid
                    objectName: "seriesGridPane"
                    startIndex: screen.currentCard
                    onCardBecameCurrent: (index) => screen.currentCard = index
                    anchors.top: toolbar.bottom
                    anchors.topMargin: 12
                    anchors.bottom: parent.bottom
                    width: parent.width
                    focus: true
                    model: seriesModel
                    onLeftTop: searchField.forceActiveFocus()
                    onLeftStart: screen.focusSidebar()
                }
            }
        }
    }

    Component {
        id: compactForm
        FocusScope {
            readonly property Item sidebar: null
            readonly property Item toggleButton: null
            readonly property alias grid: seriesGrid
            readonly property alias search: compactSearch
            focus: true

            Column {
                id: header
                x: Responsive.safePadding
                width: parent.width - 2 * Responsive.safePadding
                topPadding: 16
                spacing: 12
                StyledText {
                    text: AppTexts.l10n.navSeriesLabel
                    textStyle: AppTextStyles.h1
                }
                StyledText {
                    objectName: "seriesCompactCount"
                    visible: seriesModel.count >= 0
                    text: seriesModel.count >= 0 ? AppTexts.l10n.seriesCount(seriesModel.count) : ""
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                }
                TvImeTextField {
                    id: compactSearch
                    objectName: "seriesCompactSearch"
                    width: parent.width
                    placeholderText: AppTexts.l10n.seriesSearchHint
                    text: seriesModel.searchText
                    onTextEdited: seriesModel.search(text, false)
                    onAccepted: focus = false
                    KeyNavigation.down: compactCategories
                }
                Row {
                    spacing: 8
                    SensitiveCategoryLock {
                        id: compactLock
                        groups: seriesModel.groups
                    }
                    MobileCategorySelector {
                        id: compactCategories
                        objectName: "seriesCategorySelector"
                        KeyNavigation.right: compactSort
                        KeyNavigation.up: compactSearch
                        contentType: "SERIES"
                        selectedGroup: seriesModel.selectedGroup
                        // The sensitive categories stay out while they are locked: the PIN is asked in the wider forms.
                        groups: compactLock.namesWithoutLocked
                        groupsStatus: seriesModel.groupsStatus
                        allLabel: AppTexts.l10n.seriesAllSeries
                        pinnedEntries: screen.pinnedEntries
                        dialogBackdrop: screen
                        onCategorySelected: (id) => seriesModel.selectedGroup = (id === undefined || id === null ? "" : id)
                        onReloadRequested: seriesModel.retryGroups()
                        Keys.onDownPressed: event => { event.accepted = seriesGrid.focusContent() }
                    }
                    SeriesSortButton {
                        id: compactSort
                        objectName: "seriesCompactSort"
                        sort: seriesModel.sort
                        menu: seriesModel.sortMenu
                        labelOf: screen.sortLabel
                        faceText: AppTexts.l10n.seriesSortChip(screen.sortLabel(seriesModel.sort))
                        onChosen: (value) => seriesModel.sort = value
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Left) { compactCategories.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Down) return seriesGrid.focusContent()
                            if (event.key === Qt.Key_Up) { compactSearch.forceActiveFocus(); return true }
                            return false
                        }
                    }
                }
            }
            SeriesGrid {
                id: seriesGrid
                objectName: "seriesGridPane"
                startIndex: screen.currentCard
                onCardBecameCurrent: (index) => screen.currentCard = index
                anchors.top: header.bottom
                anchors.topMargin: 8
                anchors.bottom: parent.bottom
                // Ends above the bottom bar, as the Movies tab does: a card the keys move to shows whole.
                anchors.bottomMargin: screen.bottomInset
                width: parent.width
                sideInset: Responsive.safePadding
                gap: Responsive.isMobile ? 12 : 20
                minCellWidth: 120
                titleMaxLines: 4
                bottomInset: Responsive.safePadding
                focus: true
                model: seriesModel
                onLeftTop: compactCategories.forceActiveFocus()
            }
        }
    }
}
