import QtQuick
import Orvik

// The Series destination on a television: the categories in a 220-wide sidebar that slides in and out,
// a toolbar with the Categories button (the count while the sidebar is open) and the sort, and the
// poster grid, which takes the focus by itself when its first cards arrive. Left on the grid's first
// column opens the categories; Right or Back there closes them and puts the focus back where it was.
// Page and Channel keys move the grid by a screen, and Down stays on the last loaded rows while the next
// page is on its way. Sensitive categories come last, or as one locked "Adult content" entry behind the
// parental PIN. A first page that takes long offers a retry. Back walks back step by step: the sidebar
// closed, the grid to its top and its first card, then the navigation bar.
FocusScope {
    id: form

    property Item page: null
    property SeriesScreenModel model: null
    readonly property Item sidebar: sidebar
    readonly property Item toggleButton: categoriesButton
    readonly property alias grid: seriesGrid
    readonly property Item search: categoriesButton
    readonly property real sidebarWidth: 220
    property bool sidebarOpen: true
    property bool firstContentFocusTaken: false
    property bool contentFocusPending: false
    property bool contentFocusScheduled: false
    property Item returnFocus: null

    function gridHoldsDown() {
        const grid = seriesGrid.grid
        const positioned = grid.visible && grid.contentHeight > 0
        const extentBelow = grid.originY + grid.contentHeight + grid.bottomMargin - grid.height - grid.contentY
        return tvCategories.trapsGridDown(form.model.loadingMore, grid.activeFocus, positioned ? extentBelow : NaN,
                                          Responsive.posterWidth, Responsive.itemGap)
    }
    function hasFocusableContent() { return model.status === SeriesScreenModel.Items && model.cards.count > 0 }
    function followContent() {
        if (!hasFocusableContent())
            return
        if (!firstContentFocusTaken)
            scheduleContentFocus(true)
        else if (contentFocusPending)
            scheduleContentFocus(false)
    }
    function scheduleContentFocus(consumeInitial) {
        if (consumeInitial)
            firstContentFocusTaken = true
        contentFocusPending = true
        if (contentFocusScheduled)
            return
        contentFocusScheduled = true
        Qt.callLater(() => {
            form.contentFocusScheduled = false
            if (form.sidebarOpen) {
                form.sidebarOpen = false
                Qt.callLater(form.completeContentFocus)
            } else {
                form.completeContentFocus()
            }
        })
    }
    function completeContentFocus() {
        const first = TvScrollNavigation.firstInReadingOrder(seriesGrid.grid)
        if (first) {
            seriesGrid.grid.currentIndex = 0
            seriesGrid.grid.forceActiveFocus()
            contentFocusPending = false
        }
    }
    function openSidebar(returnTo) {
        if (sidebarOpen)
            return
        returnFocus = returnTo !== undefined ? returnTo : (seriesGrid.activeFocus ? form.Window.activeFocusItem : null)
        sidebarOpen = true
        sidebarFocus.restart()
    }
    function closeSidebarAndRestoreFocus() {
        if (!sidebarOpen)
            return
        const back = returnFocus
        returnFocus = null
        sidebarOpen = false
        Qt.callLater(() => {
            if (back && back.visible && back.Window.window) {
                back.forceActiveFocus()
                form.contentFocusPending = false
            } else {
                form.completeContentFocus()
            }
        })
    }
    function handleBack() {
        if (sidebarOpen) {
            closeSidebarAndRestoreFocus()
        } else if (seriesGrid.activeFocus) {
            const grid = seriesGrid.grid
            if (grid.contentY > grid.originY - grid.topMargin) {
                seriesGrid.scrollToTop()
                completeContentFocus()
            } else if (grid.currentIndex !== 0) {
                completeContentFocus()
            } else {
                page.focusTop()
            }
        } else {
            page.focusTop()
        }
        return true
    }

    // Another category gives its first cards the focus again; another sort does not.
    property string followedGroup: ""
    Connections {
        target: form.model
        function onListChanged() { Qt.callLater(form.followContent) }
        function onFiltersChanged() {
            if (form.model.selectedGroup === form.followedGroup)
                return
            form.followedGroup = form.model.selectedGroup
            form.firstContentFocusTaken = false
        }
    }
    Component.onCompleted: {
        followedGroup = model.selectedGroup
        followContent()
    }
    SeriesTvCategories {
        id: tvCategories
        groups: form.model.groups
        // The PIN does not choose the entry: the focus goes back to the chosen category.
        onAccessGranted: Qt.callLater(() => { if (form.sidebarOpen) sidebar.focusSelectedCategory() })
    }
    Timer {
        id: sidebarFocus
        interval: 260
        onTriggered: if (form.sidebarOpen) sidebar.focusSelectedCategory()
    }

    FocusScope {
        id: sidebarBox
        objectName: "series_categories_sidebar"
        width: form.sidebarOpen ? form.sidebarWidth : 0
        height: parent.height
        clip: true
        enabled: form.sidebarOpen
        Behavior on width { NumberAnimation { duration: AppMotion.duration(250); easing.type: Easing.OutCubic } }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Right) {
                form.closeSidebarAndRestoreFocus()
                event.accepted = true
            } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                event.accepted = form.handleBack()
            }
        }
        CategoriesSidebar {
            id: sidebar
            objectName: "seriesGroupsSidebar"
            width: form.sidebarWidth
            height: parent.height
            tvMode: true
            contentType: "SERIES"
            groups: tvCategories.names
            sensitiveCategoriesLocked: tvCategories.sensitiveLocked
            lockedCategoryLabels: ({ [tvCategories.lockedEntry]: AppTexts.l10n.sensitiveCategoryLocked })
            onLockedCategorySelected: tvCategories.requestSensitiveAccess()
            groupsStatus: form.model.groupsStatus
            selectedGroup: form.model.selectedGroup
            pinnedEntries: form.page.pinnedEntries
            dialogBackdrop: form.page
            onGroupSelected: (name) => form.model.selectedGroup = name
            onRetryRequested: form.model.retryGroups()
            onRequestContentFocus: function() { form.scheduleContentFocus(false) }
        }
    }

    FocusScope {
        id: content
        anchors.left: sidebarBox.right
        anchors.right: parent.right
        height: parent.height
        focus: true
        Keys.onPressed: event => {
            const forward = event.key === Qt.Key_PageDown || event.key === Qt.Key_ChannelDown
            if (forward || event.key === Qt.Key_PageUp || event.key === Qt.Key_ChannelUp) {
                TvScrollNavigation.handlePageScroll(seriesGrid.grid, seriesGrid.grid, forward)
                event.accepted = true
            } else if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = form.handleBack()
            }
        }

        Item {
            id: toolbar
            objectName: "series.tv.toolbar"
            x: Responsive.safePadding + 2
            y: 20
            width: parent.width - 2 * x
            height: 52

            FocusableScaleWidget {
                id: categoriesButton
                objectName: "seriesCategoriesButton"
                visible: !form.sidebarOpen
                width: categoriesLabel.implicitWidth + 64
                height: 52
                focusScale: 1.05
                borderRadius: 12
                tooltip: AppTexts.l10n.categoriesTitle
                onTapped: form.openSidebar(categoriesButton)
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Right) { sort.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { form.completeContentFocus(); return true }
                    if (event.key === Qt.Key_Left) { form.openSidebar(null); return true }
                    if (event.key === Qt.Key_Up) { form.page.focusTop(); return true }
                    return false
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: AppColors.withOpacity("white", categoriesButton.activeFocus ? 0.22 : 0.08)
                    border.width: categoriesButton.activeFocus ? 2 : 1
                    border.color: categoriesButton.activeFocus ? "white" : AppColors.border
                    Row {
                        anchors.centerIn: parent
                        spacing: 10
                        AppIconGlyph {
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: AppIcons.list
                            size: 20
                            color: "white"
                        }
                        StyledText {
                            id: categoriesLabel
                            anchors.verticalCenter: parent.verticalCenter
                            text: AppTexts.l10n.categoriesTitle
                            textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 600)
                            lineHeight: 1.0
                        }
                    }
                }
            }
            Rectangle {
                objectName: "seriesCountBadge"
                visible: form.sidebarOpen && form.model.count >= 0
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
                    text: form.model.count >= 0 ? AppTexts.l10n.seriesCount(form.model.count) : ""
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 700)
                }
            }
            SeriesSortButton {
                id: sort
                objectName: "seriesSortButton"
                anchors.right: parent.right
                sort: form.model.sort
                menu: form.model.sortMenu
                labelOf: form.page.sortLabel
                onChosen: (value) => form.model.sort = value
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Left) { if (categoriesButton.visible) categoriesButton.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { form.completeContentFocus(); return true }
                    if (event.key === Qt.Key_Up) { form.page.focusTop(); return true }
                    return event.key === Qt.Key_Right
                }
            }
        }

        SeriesGrid {
            id: seriesGrid
            objectName: "seriesGridPane"
            anchors.top: toolbar.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            sideInset: Responsive.safePadding
            gap: 24
            minCellWidth: Responsive.posterWidth
            columnCount: Responsive.gridColumns
            cardAspectRatio: 1 / 1.65
            topInset: Responsive.safePadding
            bottomInset: Responsive.safePadding
            holdsDown: form.gridHoldsDown
            titleOnFocusOnly: true
            loadingStatus: Component {
                TvProgressiveLoadingStatus {
                    objectName: "seriesTvLoadingStatus"
                    loadingMessage: AppTexts.l10n.seriesLoadingCatalog
                    recoveryMessage: AppTexts.l10n.seriesLoadingTakesLonger
                    retryLabel: AppTexts.l10n.retry
                    onRetry: form.model.retry()
                }
            }
            focus: true
            model: form.model
            onLeftTop: (categoriesButton.visible ? categoriesButton : sort).forceActiveFocus()
            onLeftStart: form.openSidebar()
        }
    }
}
