import QtQuick
import Orvik

// The remote-control form of an on-demand tab (films, series): the categories in a 220-wide sidebar
// that slides in and out, beside the tab's own toolbar and grid, which the tab puts inside. The grid
// takes the focus by itself when its first cards arrive. Left at the content's left edge opens the
// categories on the one selected; Right or Back there closes them and puts the focus back where it was.
// Page and Channel keys move the grid by a screen, and Down stays on the last loaded rows while the next
// page is on its way. Sensitive categories come last, or as one locked entry behind the parental PIN.
// Back walks back step by step: a text field left for the first card, the sidebar closed, the grid to
// its top and its first card, then the navigation bar.
FocusScope {
    id: frame

    // The tab's page: `focusTop()` goes to the navigation bar.
    property Item page: null
    property alias contentType: tvCategories.contentType
    property alias groups: tvCategories.groups
    property alias groupsStatus: sidebar.groupsStatus
    property alias selectedGroup: sidebar.selectedGroup
    property alias pinnedEntries: sidebar.pinnedEntries
    property alias dialogBackdrop: sidebar.dialogBackdrop
    property alias sidebarBoxName: sidebarBox.objectName
    property alias sidebarName: sidebar.objectName
    // The grid whose cards take the focus, and whether it has any; the page loading under it.
    property Flickable gridView: null
    // Takes the focus back for a card of the grid once the sidebar closes; the card itself when none. A
    // grid whose cards change places when the sidebar narrows it gives itself, keeping its card by index.
    property Item gridFocusReturn: null
    property bool hasFocusableContent: false
    property int cardCount: 0
    property bool loadingNextPage: false
    // Takes the focus when the content is asked for and the grid has no card to give it.
    property Item restingFocus: null
    default property alias content: content.data
    readonly property alias sidebar: sidebar
    readonly property real sidebarWidth: 220
    property bool sidebarOpen: true
    property bool firstContentFocusTaken: false
    property bool contentFocusPending: false
    property bool contentFocusScheduled: false
    property Item returnFocus: null
    signal groupChosen(string name)
    signal retryGroupsRequested()

    function gridHoldsDown() {
        const grid = gridView
        const positioned = grid.visible && grid.contentHeight > 0
        const extentBelow = grid.originY + grid.contentHeight + grid.bottomMargin - grid.height - grid.contentY
        return tvCategories.trapsGridDown(loadingNextPage, grid.activeFocus, positioned ? extentBelow : NaN,
                                          Responsive.posterWidth, Responsive.itemGap)
    }
    function followContent() {
        if (!hasFocusableContent)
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
            frame.contentFocusScheduled = false
            if (frame.sidebarOpen) {
                frame.sidebarOpen = false
                Qt.callLater(frame.completeContentFocus)
            } else {
                frame.completeContentFocus()
            }
        })
    }
    function completeContentFocus() {
        if (hasFocusableContent && TvScrollNavigation.firstInReadingOrder(gridView)) {
            // The grid's own scope would give the focus back to the card that had it last; and the first
            // card shows below the grid's top margin, which positioning the view at its start leaves out.
            gridView.currentIndex = 0
            gridView.contentY = gridView.originY - gridView.topMargin
            // The first item may hold a row of cards, which would give the focus to the one it had last.
            const first = gridView.currentItem ? TvScrollNavigation.firstInReadingOrder(gridView.currentItem) : null
            if (first)
                first.forceActiveFocus()
            else if (gridView.currentItem)
                gridView.currentItem.forceActiveFocus()
            else
                gridView.forceActiveFocus()
            // The cards shown have the focus now, those kept from the category before included: the
            // category's own cards, when they replace them, leave it where the user has taken it since.
            firstContentFocusTaken = true
            contentFocusPending = false
        } else if (restingFocus && restingFocus.visible && !sidebarOpen) {
            restingFocus.forceActiveFocus()
        }
    }
    function openSidebar(returnTo) {
        if (sidebarOpen)
            return
        returnFocus = returnTo !== undefined ? returnTo : (gridView.activeFocus ? (gridFocusReturn || frame.Window.activeFocusItem) : null)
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
                frame.contentFocusPending = false
            } else {
                frame.completeContentFocus()
            }
        })
    }
    // Right on an entry, or a category chosen: back where the sidebar was opened from, else the grid.
    function handOverFocus() {
        if (returnFocus)
            closeSidebarAndRestoreFocus()
        else
            scheduleContentFocus(false)
    }
    // Scrolled once the first row has moved up; its top margin half shown does not count.
    function gridScrolled() { return gridView.contentY > gridView.originY + 0.5 }
    function handleBack() {
        const focused = frame.Window.activeFocusItem
        if (focused && focused.cursorPosition !== undefined && content.activeFocus) {
            completeContentFocus()
        } else if (sidebarOpen) {
            closeSidebarAndRestoreFocus()
        } else if (gridView.activeFocus && gridScrolled()) {
            toStart.to = gridView.originY - gridView.topMargin
            toStart.restart()
        } else if (gridView.activeFocus && !TvScrollNavigation.focusIsOn(TvScrollNavigation.firstInReadingOrder(gridView))) {
            completeContentFocus()
        } else {
            page.focusTop()
        }
        return true
    }

    // Another category gives its first cards the focus again; another sort does not.
    onSelectedGroupChanged: {
        firstContentFocusTaken = false
        returnFocus = null
    }
    onHasFocusableContentChanged: Qt.callLater(followContent)
    onCardCountChanged: Qt.callLater(followContent)
    Component.onCompleted: followContent()

    MediaTabTvCategories {
        id: tvCategories
        // The PIN does not choose the entry: the focus goes back to the chosen category.
        onAccessGranted: Qt.callLater(() => { if (frame.sidebarOpen) sidebar.focusSelectedCategory() })
    }
    Timer {
        id: sidebarFocus
        interval: 260
        onTriggered: if (frame.sidebarOpen) sidebar.focusSelectedCategory()
    }
    NumberAnimation {
        id: toStart
        target: frame.gridView
        property: "contentY"
        duration: AppMotion.duration(300)
        easing.type: Easing.OutCubic
        onFinished: frame.completeContentFocus()
    }

    FocusScope {
        id: sidebarBox
        width: frame.sidebarOpen ? frame.sidebarWidth : 0
        height: parent.height
        clip: true
        enabled: frame.sidebarOpen
        Behavior on width { NumberAnimation { duration: AppMotion.duration(250); easing.type: Easing.OutCubic } }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Right) {
                frame.closeSidebarAndRestoreFocus()
                event.accepted = true
            } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                event.accepted = frame.handleBack()
            }
        }
        CategoriesSidebar {
            id: sidebar
            width: frame.sidebarWidth
            height: parent.height
            tvMode: true
            groups: tvCategories.names
            contentType: tvCategories.contentType
            sensitiveCategoriesLocked: tvCategories.sensitiveLocked
            lockedCategoryLabels: ({ [tvCategories.lockedEntry]: AppTexts.l10n.sensitiveCategoryLocked })
            onLockedCategorySelected: tvCategories.requestSensitiveAccess()
            onGroupSelected: (name) => frame.groupChosen(name)
            onRetryRequested: frame.retryGroupsRequested()
            onRequestContentFocus: function() { frame.handOverFocus() }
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
            if (event.key === Qt.Key_Left && !frame.sidebarOpen) {
                event.accepted = tvCategories.isAtLeftEdge(frame.Window.activeFocusItem, frame.gridView)
                if (event.accepted)
                    frame.openSidebar()
            } else if (event.key === Qt.Key_Down) {
                event.accepted = frame.gridHoldsDown()
            } else if (forward || event.key === Qt.Key_PageUp || event.key === Qt.Key_ChannelUp) {
                TvScrollNavigation.handlePageScroll(frame.gridView, frame.gridView, forward)
                event.accepted = true
            } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                // A held Back runs the rule once.
                event.accepted = event.isAutoRepeat || frame.handleBack()
            }
        }
    }
}
