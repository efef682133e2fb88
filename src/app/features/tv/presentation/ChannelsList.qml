import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The channel list of the Live TV screen: on desktop the search bar (sidebar toggle, search field, guide
// button, hidden-channels toggle) and the banner with the live preview above the rows; on a television
// the banner alone above them; in the compact form the rows alone. Only the rows near the view exist. Activating a row previews it on desktop, and
// activating the previewed row opens the full player; in the compact form it opens the player at once.
// Left leaves for the sidebar, Up on the first row for the search bar, Up from the bar for the top
// navigation; the focus comes back to the row it was on. The history view leads with its clear button,
// the compact form's group pages with the recently watched strip; a favourite removed from the
// favourites view hands the focus to the next row, else the previous one, else the sidebar.
FocusScope {
    id: list

    property LiveTvScreenModel model: null
    property bool compact: false
    property bool tvLayout: false
    property bool showSearchBar: !compact
    property real topPadding: 0
    property real bottomPadding: 0
    property Component leadingAction: null
    property Component trailingAction: null
    property var onFocusSidebar: null
    property var onFocusTopNavigation: null
    property Item dialogBackdrop: null
    readonly property LiveChannelListModel channels: model ? model.channels : null
    readonly property alias rows: rowsView
    readonly property alias searchField: searchField
    readonly property bool hiddenOffered: model ? model.hidingOffered : true
    readonly property string view: model ? model.view : "channels"
    readonly property string leadingKind: view === "history" ? "clear"
                                        : (compact && view === "channels" && model && model.recentChannels.count > 0 ? "strip" : "")
    // Where the focus was when rows were asked for that had not arrived (a category still loading from its
    // portal): they take it from there when they do, unless it has moved on meanwhile.
    property Item rowsAwaitedFrom: null
    // The filters changed since the rows last ended loading: while they load, the rows shown are those of
    // the group or search before.
    property bool rowsOutdated: false
    signal noticeRequested(string kind, string text)

    // The focus on the row it was last on, else on the first; nothing while there is no row.
    function focusPreferredRow() {
        if (!model)
            return false
        const row = model.preferredRow()
        if (row < 0)
            return false
        rowsView.positionViewAtIndex(row, ListView.Contain)
        rowsView.currentIndex = row
        rowsView.forceActiveFocus(Qt.OtherFocusReason)
        // Not the list's leading item, which may have had the focus last.
        if (rowsView.currentItem)
            rowsView.currentItem.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }
    // Runs a turn after the list changed or a dialog closed: a key pressed meanwhile must not be undone.
    function keepFocusInList() {
        // The focus handed elsewhere meanwhile (the sidebar, after the last favourite; the search bar or the
        // list's leading item, by a key) stays there.
        const focused = list.Window.activeFocusItem
        if (focused && (!isInside(focused, list) || isInside(focused, bar) || isInside(focused, rowsView.headerItem)))
            return
        if (focusPreferredRow())
            return
        if (showSearchBar)
            focusSearch()
        else if (channels && channels.loading)
            awaitRowsFrom(list.focusSidebar)
    }
    // The focus on the preferred row now, else once the rows arrive.
    function focusRowsWhenReady() {
        if ((rowsOutdated && channels.loading) || !focusPreferredRow())
            awaitRowsFrom(null)
    }
    // `moveFocus`, when given, first puts the focus where it waits.
    function awaitRowsFrom(moveFocus) {
        if (typeof moveFocus === "function")
            moveFocus()
        rowsAwaitedFrom = list.Window.activeFocusItem
    }
    function isInside(item, ancestor) {
        if (!ancestor)
            return false
        for (let up = item; up; up = up.parent)
            if (up === ancestor)
                return true
        return false
    }
    // Up from the first row: the list's leading item, else the search bar or the top navigation.
    function focusAboveRows() {
        const leading = rowsView.headerItem ? rowsView.headerItem.item : null
        if (leading) {
            rowsView.positionViewAtBeginning()
            if (list.leadingKind === "strip")
                leading.focusTile()
            else
                leading.button.forceActiveFocus(Qt.OtherFocusReason)
        } else if (list.showSearchBar) {
            list.focusSearch()
        } else {
            list.focusTop()
        }
    }
    function focusAboveList() {
        if (list.showSearchBar)
            list.focusSearch()
        else
            list.focusTop()
    }
    function focusFirstRow() {
        if (list.channels.count === 0)
            return
        model.rowFocused(0)
        focusPreferredRow()
    }
    // Before a favourite leaves the favourites view, the focus on its row moves to a neighbour.
    function handOffFocusFromRemovedRow(row) {
        if (list.view !== "favorites" || rowsView.currentIndex !== row)
            return
        const target = model.removalFocusRow(row)
        if (target < 0) {
            list.focusSidebar()
            return
        }
        model.rowFocused(target)
        focusPreferredRow()
    }
    // With no row left the focus leaves the list: the favourites and history views for the sidebar.
    function focusOutOfEmptyList() {
        if ((list.view !== "channels" || !showSearchBar) && typeof onFocusSidebar === "function")
            list.focusSidebar()
        else
            list.focusSearch()
    }
    function focusSearch() { searchField.forceActiveFocus(Qt.OtherFocusReason) }
    // False when the toggle is not offered.
    function focusHiddenToggle() {
        if (!hiddenToggle.visible)
            return false
        hiddenToggle.forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    function focusTop() {
        if (typeof onFocusTopNavigation === "function")
            onFocusTopNavigation()
    }
    function focusSidebar() {
        if (typeof onFocusSidebar === "function")
            onFocusSidebar()
    }
    function activate(row) {
        const outcome = list.compact ? model.openRow(row) : model.activateRow(row)
        return outcome
    }

    Connections {
        target: list.channels
        // A new list starts at its top; a focus that was on a row stays in the list, or goes to the search
        // field when no row is left.
        function onModelReset() {
            const hadFocus = rowsView.activeFocus
            repeatGate.reset()
            rowsView.currentIndex = 0
            rowsView.positionViewAtBeginning()
            if (hadFocus)
                Qt.callLater(list.keepFocusInList)
        }
        function onStateChanged() {
            if (list.channels.loading)
                return
            list.rowsOutdated = false
            if (list.channels.count === 0) {
                if (rowsView.activeFocus)
                    list.focusOutOfEmptyList()
            } else if (list.rowsAwaitedFrom) {
                list.rowsAwaitedFrom = null
                list.focusPreferredRow()
            }
        }
    }
    Connections {
        target: list.Window.window
        enabled: list.rowsAwaitedFrom !== null
        function onActiveFocusItemChanged() {
            if (list.Window.activeFocusItem !== list.rowsAwaitedFrom)
                list.rowsAwaitedFrom = null
        }
    }
    // The full player opens on a preview taken over once the preview's picture has left the screen.
    Connections {
        target: list.Window.window
        enabled: list.model !== null && list.model.openPending
        function onFrameSwapped() {
            list.model.frameEnded()
            if (list.model.openPending)
                list.Window.window.update()
        }
    }
    Connections {
        target: list.model
        function onRowActionsRequested(row, name, favorite, replay, hidingOffered) {
            actions.use().openFor(row, name, favorite, hidingOffered)
        }
        function onFavoriteRemovalConfirmationRequested(row, name) {
            const removal = favoriteRemoval.use()
            removal.row = row
            removal.ask(AppTexts.l10n.removeFromMyListTitle, AppTexts.l10n.removeFromMyListMessage(name))
        }
        function onHistoryActionsRequested(row, name) { historyActions.use().openFor(row, name) }
        function onFiltersChanged() { list.rowsOutdated = true }
        function onPlayerOpenChanged() {
            if (list.model.openPending)
                list.Window.window.update()
            if (!list.model.playerOpen)
                Qt.callLater(list.focusPreferredRow)
        }
    }

    Item {
        id: bar
        objectName: "liveSearchBar"
        visible: list.showSearchBar
        x: 16
        y: list.topPadding
        width: list.width - 32
        height: visible ? 64 : 0

        Row {
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            spacing: 12

            Loader {
                id: leading
                height: parent.height
                sourceComponent: list.leadingAction
                visible: item !== null
            }
            Rectangle {
                id: fieldBox
                width: parent.width - (leading.visible ? leading.width + 12 : 0) - (trailing.visible ? trailing.width + 12 : 0)
                       - (list.hiddenOffered ? hiddenToggle.width + 12 : 0)
                height: parent.height
                radius: 12
                color: AppColors.surface1
                border.width: searchField.activeFocus ? 2 : 1
                border.color: searchField.activeFocus ? AppColors.focusBorder : AppColors.border

                AppIconGlyph {
                    id: magnifier
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.magnifyingGlass
                    size: 20
                    color: AppColors.textSecondary
                }
                AppTextField {
                    id: searchField
                    objectName: "liveSearchField"
                    anchors.left: magnifier.right
                    anchors.leftMargin: 8
                    anchors.right: clearButton.visible ? clearButton.left : parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    placeholderText: AppTexts.l10n.searchChannelHint
                    placeholderTextColor: AppColors.textTertiary
                    color: AppColors.textPrimary
                    font.pixelSize: 16
                    background: null
                    text: list.model ? list.model.searchText : ""
                    onTextEdited: list.model.setSearchText(text)
                    onAccepted: list.focusPreferredRow()
                    Keys.onPressed: (event) => {
                        // The bar's own button (the guide) sits between the field and the hidden toggle.
                        if (event.key === Qt.Key_Right && trailing.item) {
                            event.accepted = true
                            trailing.item.forceActiveFocus(Qt.TabFocusReason)
                            return
                        }
                        switch (LiveTvKeys.searchFieldKey(event.key, list.hiddenOffered)) {
                        case LiveTvKeys.FocusRows:
                            event.accepted = true
                            list.focusPreferredRow()
                            return
                        case LiveTvKeys.FocusHiddenToggle:
                            event.accepted = true
                            hiddenToggle.forceActiveFocus(Qt.TabFocusReason)
                            return
                        case LiveTvKeys.FocusTop:
                            event.accepted = true
                            list.focusTop()
                            return
                        case LiveTvKeys.FocusLeft:
                            if (leading.item) {
                                event.accepted = true
                                leading.item.forceActiveFocus(Qt.BacktabFocusReason)
                            }
                            return
                        default:
                            event.accepted = false
                        }
                    }
                }
                AppIconGlyph {
                    id: clearButton
                    objectName: "liveSearchClear"
                    visible: searchField.text.length > 0
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.close
                    size: 18
                    color: AppColors.textSecondary
                    TapHandler { onTapped: { searchField.clear(); list.model.setSearchText("") } }
                }
            }
            Loader {
                id: trailing
                height: parent.height
                sourceComponent: list.trailingAction
                visible: item !== null
            }
            FocusableScaleWidget {
                id: hiddenToggle
                objectName: "liveHiddenToggle"
                visible: list.hiddenOffered
                width: 56
                height: parent.height
                focusScale: 1.05
                borderRadius: 12
                tooltip: list.model && list.model.showHidden ? AppTexts.l10n.hideHiddenChannels : AppTexts.l10n.showHiddenChannelsAction
                selected: list.model ? list.model.showHidden : false
                onTapped: list.model.toggleShowHidden()
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Left) {
                        if (trailing.item)
                            trailing.item.forceActiveFocus(Qt.BacktabFocusReason)
                        else
                            list.focusSearch()
                        return true
                    }
                    if (event.key === Qt.Key_Down) {
                        list.focusPreferredRow()
                        return true
                    }
                    if (event.key === Qt.Key_Up) {
                        list.focusTop()
                        return true
                    }
                    return false
                }
                Rectangle {
                    width: hiddenToggle.width
                    height: hiddenToggle.height
                    radius: 12
                    color: hiddenToggle.selected ? AppColors.withOpacity(AppColors.accent, 0.22) : AppColors.surface1
                    border.width: 1
                    border.color: hiddenToggle.selected ? AppColors.accent : AppColors.border
                    AppIconGlyph {
                        anchors.centerIn: parent
                        codePoint: hiddenToggle.selected ? AppIcons.eyeSlash : AppIcons.eye
                        size: 22
                        color: AppColors.textPrimary
                    }
                }
            }
        }
    }

    LiveEpgBanner {
        id: banner
        objectName: "liveEpgBanner"
        visible: !list.compact
        x: 24
        anchors.top: bar.bottom
        anchors.topMargin: visible ? 12 : 0
        width: list.width - 48
        height: !visible ? 0 : list.tvLayout ? Math.max(160, Math.min(180, Window.height * 0.3))
                                             : Math.max(220, Math.min(340, Window.height * 0.4)) - 40
        tvLayout: list.tvLayout
        preview: list.model ? list.model.preview : null
        channel: list.model ? list.model.bannerChannel : ({})
        focusedChannel: list.model ? list.model.focusedChannel : ({})
        programme: list.model ? list.model.bannerProgramme : ({})
        selectedChannelId: list.model ? list.model.preferredChannelId : 0
    }

    Item {
        id: area
        anchors.top: banner.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: list.bottomPadding
        width: parent.width

        LaterLoader {
            width: parent.width
            wanted: !!list.channels && list.channels.loading && list.channels.count === 0
            sourceComponent: SkeletonList {
                objectName: "liveChannelsLoading"
                count: 10
            }
        }
        // The error and the empty state are built only while they show.
        Loader {
            active: !!list.channels && list.channels.failed && list.channels.count === 0
            anchors.fill: parent
            sourceComponent: ErrorStateWidget {
                objectName: "liveChannelsError"
                message: list.view === "favorites" ? AppTexts.l10n.favoritesLoadError
                       : (list.view === "history" ? AppTexts.l10n.historyEmptyTitle : AppTexts.l10n.unableToLoadChannels)
            }
        }
        Loader {
            active: !!list.channels && !list.channels.loading && !list.channels.failed && list.channels.count === 0
            anchors.fill: parent
            sourceComponent: EmptyStateWidget {
                objectName: "liveChannelsEmpty"
                icon: list.view === "favorites" ? AppIcons.heart
                    : (list.view === "history" ? AppIcons.clockCounterClockwise
                                               : (list.model && list.model.showHidden ? AppIcons.eyeSlash : AppIcons.television))
                title: list.view === "favorites" ? AppTexts.l10n.favoritesEmptyTitle
                     : (list.view === "history" ? AppTexts.l10n.historyEmptyTitle
                                                : (list.model && list.model.showHidden ? AppTexts.l10n.noHiddenChannels : AppTexts.l10n.noChannelsAvailable))
                message: list.view === "favorites" ? AppTexts.l10n.favoritesEmptySubtitle
                       : (list.view === "history" ? AppTexts.l10n.historyEmptySubtitle
                                                  : (list.model && list.model.showHidden ? AppTexts.l10n.noHiddenChannelsHint : AppTexts.l10n.tryChangingFilters))
            }
        }

        ListView {
            id: rowsView
            objectName: "liveChannelRows"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            visible: list.channels && list.channels.count > 0
            clip: true
            focus: true
            model: list.channels
            cacheBuffer: 184
            reuseItems: true
            keyNavigationEnabled: true
            highlightMoveDuration: 140
            highlightMoveVelocity: -1
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: 92
            preferredHighlightEnd: height - 92
            boundsBehavior: Flickable.StopAtBounds
            header: list.leadingKind.length > 0 ? leadingComponent : null
            // The rows share one repeat gate: a held arrow moves the focus no faster than it lets through,
            // whichever row has the focus. Back: a scrolled list returns to its top, a list at its top
            // hands the focus to the sidebar.
            KeyRepeatGate { id: repeatGate }
            Keys.onPressed: (event) => {
                if (!repeatGate.passes(event.key, event.isAutoRepeat)) {
                    event.accepted = true
                    return
                }
                if (list.compact || event.isAutoRepeat)
                    return
                const forward = event.key === Qt.Key_PageDown || event.key === Qt.Key_ChannelDown
                if (forward || event.key === Qt.Key_PageUp || event.key === Qt.Key_ChannelUp) {
                    event.accepted = true
                    rowsView.moveByScreen(forward)
                    return
                }
                if (event.key !== Qt.Key_Escape && event.key !== Qt.Key_Back)
                    return
                event.accepted = true
                if (rowsView.contentY > rowsView.originY) {
                    list.model.rowFocused(0)
                    rowsView.currentIndex = 0
                    rowsView.positionViewAtBeginning()
                    rowsView.forceActiveFocus(Qt.OtherFocusReason)
                } else {
                    list.focusSidebar()
                }
            }
            // Page and Channel keys: the focus moves by as many rows as the view shows, and the rows follow
            // it, so that it lands on whole rows whatever the band the view keeps it in.
            function moveByScreen(forward) {
                if (!currentItem || count === 0)
                    return
                const step = Math.max(1, Math.floor(height / currentItem.height))
                const target = Math.max(0, Math.min(count - 1, currentIndex + (forward ? step : -step)))
                if (target === currentIndex)
                    return
                currentIndex = target
                currentItem.forceActiveFocus(Qt.OtherFocusReason)
            }
            onContentYChanged: if (list.channels && contentHeight > 0 && contentY + height >= contentHeight * 0.8)
                                   list.channels.loadMore()
            delegate: LiveChannelRow {
                required property var nowNext
                objectName: "liveChannelRow-" + index
                guide: nowNext
                width: ListView.view.width
                focus: ListView.isCurrentItem
                hiddenMark: list.channels.showsHidden
                selected: list.model && list.model.preferredChannelId === channelId
                lastRow: index === list.channels.count - 1 && !list.channels.hasMore
                onMoveLeft: function() { list.focusSidebar() }
                onMoveUp: index === 0 ? function() { list.focusAboveRows() } : null
                onReplayTap: list.compact ? function() { list.openReplay(index) } : null
                onFocused: {
                    rowsView.currentIndex = index
                    list.model.rowFocused(index)
                }
                onActivated: list.activate(index)
                onLongPressed: list.model.longPressRow(index)
            }
        }
    }

    // The dialogs are built the first time they open.
    FirstUseLoader {
        id: actions
        sourceComponent: ChannelActionsDialog {
            backdropSource: list.dialogBackdrop
            showsHidden: list.model ? list.model.showHidden : false
            hidingOffered: list.hiddenOffered
            onToggleVisibility: (row) => list.model.toggleRowHidden(row)
            replayOffered: (row) => list.channels.rowHasReplay(row)
            onOpenReplay: (row) => list.openReplay(row)
            onToggleFavorite: (row, wasFavorite) => {
                if (wasFavorite)
                    list.handOffFocusFromRemovedRow(row)
                list.model.toggleRowFavorite(row)
            }
            onClosed: Qt.callLater(list.keepFocusInList)
        }
    }

    // The replays of a channel: its first version's catch-up programmes, as a dialog or a bottom sheet.
    function openReplay(row) {
        const channelId = model.openReplayPrograms(row)
        if (channelId > 0)
            replayHost.showChannel(channelId)
    }
    ReplayProgramsHost {
        id: replayHost
        objectName: "liveReplayHost"
        backdropSource: list.dialogBackdrop
    }
    ReplayTooltipOverlay {
        gate: list.model ? list.model.replayTooltip : null
    }

    // The guide window follows the rows on screen once the frame is laid out; several asks make one sync.
    function syncNowNextWindow() {
        if (!model || !rowsView.visible || rowsView.count === 0)
            return
        const x = rowsView.width / 2
        const first = rowsView.indexAt(x, rowsView.contentY + 1)
        const bottom = rowsView.indexAt(x, rowsView.contentY + rowsView.height - 1)
        model.syncNowNextWindow(first, first < 0 ? -1 : (bottom < 0 ? rowsView.count - 1 : bottom))
    }
    Connections {
        target: rowsView
        function onContentYChanged() { Qt.callLater(list.syncNowNextWindow) }
    }
    Connections {
        target: list.model
        function onNowNextSyncRequested() { Qt.callLater(list.syncNowNextWindow) }
    }
    // Logos of the listed channels load ahead of their rows, at the size the rows draw them.
    Image {
        readonly property real logoSize: list.compact ? 48 : 64
        readonly property string address: list.model ? list.model.logoPrefetch.current : ""
        visible: false
        source: address.length > 0 ? ImageSources.logo(address) : ""
        sourceSize.width: Math.ceil(logoSize * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(logoSize * Screen.devicePixelRatio)
        asynchronous: true
        cache: true
        function answer() {
            if (address.length > 0 && (status === Image.Ready || status === Image.Error))
                list.model.logoPrefetch.currentDone(address)
        }
        onStatusChanged: answer()
        onSourceChanged: Qt.callLater(answer)
    }
    Binding {
        when: list.model !== null
        target: list.model
        property: "compact"
        value: list.compact
    }
    FirstUseLoader {
        id: favoriteRemoval
        sourceComponent: RemovalConfirmationDialog {
            property int row: -1
            backdropSource: list.dialogBackdrop
            onAnswered: (confirmed) => {
                if (!confirmed)
                    return
                list.handOffFocusFromRemovedRow(row)
                list.model.toggleRowFavorite(row)
            }
        }
    }
    FirstUseLoader {
        id: historyActions
        sourceComponent: HistoryChannelDialog {
            backdropSource: list.dialogBackdrop
            onRemoveRequested: (row) => list.model.removeRowFromHistory(row)
            onClosed: Qt.callLater(list.keepFocusInList)
        }
    }
    FirstUseLoader {
        id: clearConfirmation
        sourceComponent: RemovalConfirmationDialog {
            objectName: "clearChannelHistoryDialog"
            backdropSource: list.dialogBackdrop
            confirmLabel: AppTexts.l10n.clearHistoryAction
            onAnswered: (confirmed) => {
                if (confirmed && list.model && !list.model.clearingHistory)
                    list.model.clearChannelHistory()
            }
        }
    }

    Component {
        id: leadingComponent
        Loader {
            width: rowsView.width
            sourceComponent: list.leadingKind === "strip" ? stripComponent : clearComponent
        }
    }
    Component {
        id: stripComponent
        RecentlyWatchedStrip {
            width: rowsView.width
            model: list.model
            onMoveDown: function() { list.focusFirstRow() }
            onMoveUp: function() { list.focusAboveList() }
        }
    }
    Component {
        id: clearComponent
        ClearChannelHistoryButton {
            width: rowsView.width
            compact: list.compact
            clearing: list.model ? list.model.clearingHistory : false
            onMoveDown: function() { list.focusFirstRow() }
            onMoveUp: function() { list.focusAboveList() }
            onActivated: clearConfirmation.use().ask(AppTexts.l10n.clearChannelHistory, AppTexts.l10n.clearChannelHistoryQuestion)
        }
    }
}
