import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Everything the active profile started and did not finish, films and episodes: the header with Back,
// the All / Movies / Series filters, and a grid of poster cards. OK resumes a title under its page;
// holding OK (or Delete, Menu) asks before the entry leaves the list; Back closes the page.
FocusScope {
    id: screen
    objectName: "continueWatchingScreen"

    property var navigator: null
    readonly property ContinueWatchingScreenModel model: continueWatching
    readonly property bool desktop: Responsive.isDesktop
    readonly property bool compact: !desktop
    readonly property real spacing: Responsive.isMobile ? 12 : (desktop ? 24 : 20)
    // The card to focus once the list has reloaded after a removal; -1 for none.
    property int pendingFocusIndex: -1
    // The entry the open confirmation names, not its row: the list may reload while it is open.
    property string pendingRemovalKey: ""
    property string pendingRemovalName: ""
    signal closeRequested()
    signal movieDetailRequested(double movieId, string title)
    signal seriesDetailRequested(double seriesId, string title)

    function focusFilters() {
        const tab = filterRepeater.itemAt(continueWatching.filter)
        if (tab)
            tab.forceActiveFocus()
    }
    function focusContent() {
        if (!pane.focusContent())
            focusFilters()
    }
    function askRemoval(row) {
        pendingRemovalKey = continueWatching.keyAt(row)
        pendingRemovalName = continueWatching.nameAt(row)
        confirmation.ask(AppTexts.l10n.continueWatchingRemoveTitle,
                         AppTexts.l10n.continueWatchingRemoveMessage(continueWatching.nameAt(row)))
    }
    // Where the focus goes when the card at `row` of `count` leaves: the card that takes its place,
    // else the one on its left, else the one above, else the filters.
    function handOffIndex(row, count) {
        if (count <= 1)
            return -1
        if (row < count - 1)
            return row
        const columns = pane.grid.columns
        if (row % columns !== 0)
            return row - 1
        return row - columns
    }

    ContinueWatchingScreenModel {
        id: continueWatching
        onMovieDetailRequested: (movieId, title) => screen.movieDetailRequested(movieId, title)
        onSeriesDetailRequested: (seriesId, title) => screen.seriesDetailRequested(seriesId, title)
        onRemoved: (row, count, name) => {
            screen.pendingFocusIndex = screen.handOffIndex(row, count)
            if (screen.pendingFocusIndex < 0)
                screen.focusFilters()
            AppSnackBar.success(AppTexts.l10n.continueWatchingRemoved(name))
        }
        onAlreadyGone: name => AppSnackBar.info(AppTexts.l10n.continueWatchingAlreadyGone(name))
        onRemovalFailed: (row, message) => {
            screen.pendingFocusIndex = row
            AppSnackBar.error(message)
        }
        onEntriesChanged: {
            if (screen.pendingFocusIndex < 0 || status === ContinueWatchingScreenModel.Loading)
                return
            const index = Math.min(screen.pendingFocusIndex, pane.grid.count - 1)
            screen.pendingFocusIndex = -1
            if (status !== ContinueWatchingScreenModel.Items || index < 0) {
                Qt.callLater(screen.focusFilters)
                return
            }
            pane.grid.currentIndex = index
            pane.grid.forceActiveFocus()
        }
    }

    RemovalConfirmationDialog {
        id: confirmation
        onAnswered: confirmed => {
            if (confirmed)
                continueWatching.remove(screen.pendingRemovalKey, screen.pendingRemovalName)
            else if (pane.grid.visible)
                pane.grid.forceActiveFocus()
        }
    }

    // Back from the player or a detail page: the focus returns to the card it was on.
    StackView.onActivated: if (!screen.activeFocus) screen.forceActiveFocus()

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        }
    }

    Row {
        id: header
        x: Responsive.safePadding
        y: Responsive.safePadding
        width: screen.width - 2 * Responsive.safePadding - (filtersBesideTitle ? filters.width : 0)
        spacing: 16
        readonly property bool filtersBesideTitle: screen.desktop && screen.width >= 1280
        AppBackButton {
            id: back
            objectName: "continueWatchingBackButton"
            visible: screen.navigator !== null && screen.navigator.depth > 1
            action: function() { screen.closeRequested() }
            keyHandler: (event, pressed) => {
                if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { screen.focusFilters(); return true }
                return false
            }
        }
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.playCircle
            active: true
            size: screen.desktop ? 36 : 24
            color: AppColors.accent
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            width: header.width - x
            text: AppTexts.l10n.continueWatchingTitle
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: AppTextStyles.tuned(AppTextStyles.pageTitle, screen.compact ? 20 : 40, screen.compact ? 600 : 700)
        }
    }

    Flickable {
        id: filters
        objectName: "continueWatchingFilters"
        x: header.filtersBesideTitle ? screen.width - Responsive.safePadding - width
                                     : (screen.compact ? (screen.width - width) / 2 : Responsive.safePadding)
        y: header.filtersBesideTitle ? header.y + (header.height - height) / 2 : header.y + header.height + 16
        width: Math.min(filterRow.width, screen.width - 2 * Responsive.safePadding)
        height: filterRow.height + 8
        contentWidth: filterRow.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: filterRow
            y: 4
            spacing: 10
            Repeater {
                id: filterRepeater
                model: [AppTexts.l10n.continueWatchingFilterAll, AppTexts.l10n.continueWatchingFilterMovies,
                        AppTexts.l10n.continueWatchingFilterSeries]
                delegate: FocusableScaleWidget {
                    id: tab
                    required property int index
                    required property string modelData
                    readonly property bool chosen: index === continueWatching.filter
                    objectName: "continueWatchingFilter-" + index
                    focus: chosen
                    width: label.implicitWidth + 36
                    height: screen.compact ? 38 : 44
                    borderRadius: height / 2
                    focusScale: 1.05
                    selected: chosen
                    tooltip: modelData
                    onTapped: continueWatching.filter = index
                    onActiveFocusChanged: if (activeFocus) filters.contentX = Math.max(0, Math.min(x, filters.contentWidth - filters.width))
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Left && index > 0) { filterRepeater.itemAt(index - 1).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Right && index < 2) { filterRepeater.itemAt(index + 1).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusContent(); return true }
                        if (event.key === Qt.Key_Up && back.visible) { back.forceActiveFocus(); return true }
                        return false
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: tab.chosen ? AppColors.accent : "transparent"
                        border.width: tab.chosen ? 2 : 1
                        border.color: tab.chosen ? AppColors.accent : AppColors.border
                    }
                    StyledText {
                        id: label
                        anchors.centerIn: parent
                        text: tab.modelData
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, screen.compact ? 13 : 14, tab.chosen ? 600 : 400)
                        color: tab.chosen ? "white" : AppColors.textSecondary
                    }
                }
            }
        }
    }

    WatchedTabPane {
        id: pane
        objectName: "continueWatchingPane"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                  top: header.filtersBesideTitle ? header.bottom : filters.bottom; topMargin: 12 }
        status: continueWatching.status
        errorMessage: AppTexts.l10n.continueWatchingLoadError
                      + (continueWatching.errorMessage.length > 0 ? "\n" + continueWatching.errorMessage : "")
        cards: continueWatching.cards
        emptyIcon: AppIcons.playCircle
        emptyTitle: AppTexts.l10n.continueWatchingEmptyTitle
        emptyMessage: AppTexts.l10n.continueWatchingEmptyMessage
        removeHint: AppTexts.l10n.continueWatchingRemoveHint
        spacing: screen.spacing
        bottomMargin: screen.desktop ? 0 : 108
        removable: true
        onChosen: row => continueWatching.activate(row)
        onRemoveRequested: row => screen.askRemoval(row)
        onRetryRequested: continueWatching.retry()
        onLeftTop: screen.focusFilters()
    }

    Component.onCompleted: Qt.callLater(screen.focusFilters)
}
