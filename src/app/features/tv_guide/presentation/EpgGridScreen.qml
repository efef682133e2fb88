import QtQuick
import Orvik

// The desktop grid guide: the app bar (now, refresh), the row of nine dates, the window toolbar (-2h,
// now, +2h and the window), the group chips, then the six-hour time grid — a header of hour marks and
// one row per channel with its programme cards, sharing one horizontal offset — and the status line.
// The keys go dates, toolbar, groups, grid from top to bottom; in the grid they walk the chips and cards
// of a row and the rows, keeping the time column. A phone shows the phone layout instead, and a touch
// tablet held in landscape the remote-control guide.
FocusScope {
    id: screen
    objectName: "epgGridScreen"

    property string group: ""
    readonly property EpgGridScreenModel gridModel: grid
    // A touch tablet held in landscape shows the remote-control guide of the selected group instead.
    property bool tabletLandscape: Responsive.isNativeTablet && Responsive.isLandscape
    // A phone or a tablet shows the channel list of the phone layout in place of the time grid.
    readonly property bool phone: Responsive.isMobile && !tabletLandscape
    readonly property bool wideLayout: !phone && !tabletLandscape
    property real scrollX: 0
    signal closeRequested()
    signal scheduleRequested(double channelId, string channelName)

    EpgGridScreenModel {
        id: grid
        group: screen.group
        wide: screen.wideLayout
        replaySheet: replayHost.sheet
        onTimelineResetRequested: screen.scrollX = 0
        onProgrammeDialogRequested: programmeDialog.open()
        onOffsetDialogRequested: offsetDialog.open()
        onScheduleRequested: (channelId, channelName) => screen.scheduleRequested(channelId, channelName)
        onLoaded: if (status === "ready") Qt.callLater(screen.restoreGridFocus)
    }
    property bool pendingGridFocus: false
    // Where the focus was in the grid, so that a reload (an offset change, "load more") puts it back.
    property bool gridOwnsFocus: false
    property int focusRowIndex: 0
    property int focusPosition: 0

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
            BackKeyRelease.takeReleaseOfCurrentKey()
            screen.closeRequested()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    // App bar.
    Item {
        id: appBar
        visible: screen.wideLayout
        width: parent.width
        height: 64
        FocusableScaleWidget {
            id: backButton
            objectName: "epgGridBack"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            borderRadius: 22
            tooltip: AppTexts.l10n.back
            onTapped: screen.closeRequested()
            keyHandler: (event, pressed) => {
                if (!pressed) return false
                if (event.key === Qt.Key_Right) { nowAction.forceActiveFocus(); return true }
                if (event.key === Qt.Key_Down) { screen.focusDates(); return true }
                return false
            }
            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.arrowLeft; size: 22; color: AppColors.textPrimary }
        }
        StyledText {
            anchors { left: backButton.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: AppTexts.l10n.tvGuide
            font.pixelSize: 24
            font.weight: Font.DemiBold
        }
        Row {
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 8
            FocusableScaleWidget {
                id: nowAction
                objectName: "epgGridNowAction"
                width: 44
                height: 44
                borderRadius: 22
                tooltip: AppTexts.l10n.guideNow
                onTapped: grid.goToNow()
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Left) { backButton.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Right) { refreshAction.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { screen.focusDates(); return true }
                    return false
                }
                AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.clockCounterClockwise; size: 22; color: AppColors.textPrimary }
            }
            FocusableScaleWidget {
                id: refreshAction
                objectName: "epgGridRefresh"
                width: 44
                height: 44
                borderRadius: 22
                tooltip: AppTexts.l10n.guideRefreshEpg
                onTapped: grid.refresh()
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Left) { nowAction.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { screen.focusDates(); return true }
                    return false
                }
                AppIconGlyph {
                    anchors.centerIn: parent
                    visible: !grid.refreshing
                    codePoint: AppIcons.arrowClockwise
                    size: 22
                    color: AppColors.textPrimary
                }
                LoadingSpinner { anchors.centerIn: parent; size: 18; visible: grid.refreshing }
            }
        }
    }

    // Row of dates.
    Rectangle {
        id: datesStrip
        visible: screen.wideLayout
        anchors.top: appBar.bottom
        width: parent.width
        height: 48
        color: AppColors.surface1
        ListView {
            id: dates
            objectName: "epgGridDates"
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: grid.dates
            boundsBehavior: Flickable.StopAtBounds
            Component.onCompleted: positionViewAtEnd()
            delegate: Item {
                width: chip.width
                height: dates.height
                EpgGridChip {
                    id: chip
                    objectName: "epgGridDate-" + index
                    anchors.verticalCenter: parent.verticalCenter
                    label: modelData.label
                    selected: modelData.selected
                    onTapped: grid.selectDate(index)
                    keyHandler: (event, pressed) => {
                        if (!pressed) return false
                        if (event.key === Qt.Key_Left && index > 0) { dates.focusAt(index - 1); return true }
                        if (event.key === Qt.Key_Right && index < dates.count - 1) { dates.focusAt(index + 1); return true }
                        if (event.key === Qt.Key_Up) { nowAction.forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusToolbar(); return true }
                        return event.key === Qt.Key_Left || event.key === Qt.Key_Right
                    }
                }
            }
            function focusAt(i) {
                positionViewAtIndex(i, ListView.Contain)
                const item = itemAtIndex(i)
                if (item) item.children[0].forceActiveFocus()
            }
        }
    }

    // Window toolbar.
    Rectangle {
        id: toolbar
        visible: screen.wideLayout
        anchors.top: datesStrip.bottom
        width: parent.width
        height: 52
        color: AppColors.background
        Row {
            id: toolbarButtons
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Repeater {
                id: toolbarRepeater
                model: [
                    { name: "epgGridShiftBack", label: "-2h", action: () => grid.shiftWindow(-2) },
                    { name: "epgGridNow", label: AppTexts.l10n.guideNow, action: () => grid.goToNow() },
                    { name: "epgGridShiftForward", label: "+2h", action: () => grid.shiftWindow(2) }
                ]
                FocusableScaleWidget {
                    objectName: modelData.name
                    width: label.implicitWidth + 24
                    height: 32
                    focusScale: 1.03
                    borderRadius: 8
                    tooltip: modelData.label
                    onTapped: modelData.action()
                    keyHandler: (event, pressed) => {
                        if (!pressed) return false
                        if (event.key === Qt.Key_Left) { if (index > 0) toolbarRepeater.itemAt(index - 1).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Right) { if (index < 2) toolbarRepeater.itemAt(index + 1).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Up) { screen.focusDates(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusBelowToolbar(); return true }
                        return false
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: AppColors.textTertiary
                        StyledText {
                            id: label
                            anchors.centerIn: parent
                            text: modelData.label
                            textStyle: AppTextStyles.bodySmall
                            font.bold: true
                        }
                    }
                }
            }
        }
        Rectangle {
            anchors { left: toolbarButtons.right; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            height: 32
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: AppColors.border
            StyledText {
                objectName: "epgGridWindowLabel"
                anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: AppTexts.l10n.guideWindow(grid.windowLabel)
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textSecondary
                elide: Text.ElideRight
            }
        }
    }

    // Group chips; nothing at all without groups.
    Rectangle {
        id: groupsStrip
        anchors.top: toolbar.bottom
        width: parent.width
        height: grid.groups.length > 0 ? Math.max(36, 12 * Responsive.textScaleFactor * 1.4) + 16 : 0
        visible: screen.wideLayout && grid.groups.length > 0
        color: AppColors.surface1
        Rectangle { width: parent.width; height: 1; color: AppColors.border }
        ListView {
            id: groups
            objectName: "epgGridGroups"
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: [""].concat(grid.groups)
            delegate: Item {
                width: chip.width
                height: groups.height
                EpgGridChip {
                    id: chip
                    objectName: "epgGridGroup-" + index
                    anchors.verticalCenter: parent.verticalCenter
                    label: index === 0 ? AppTexts.l10n.guideAllGroups : modelData
                    selected: grid.group === modelData
                    onTapped: { grid.selectGroup(modelData); screen.scrollX = 0 }
                    keyHandler: (event, pressed) => {
                        if (!pressed) return false
                        if (event.key === Qt.Key_Left && index > 0) { groups.focusAt(index - 1); return true }
                        if (event.key === Qt.Key_Right && index < groups.count - 1) { groups.focusAt(index + 1); return true }
                        if (event.key === Qt.Key_Up) { screen.focusToolbar(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusFirstRow(); return true }
                        return event.key === Qt.Key_Left || event.key === Qt.Key_Right
                    }
                }
            }
            function focusAt(i) {
                positionViewAtIndex(i, ListView.Contain)
                const item = itemAtIndex(i)
                if (item) item.children[0].forceActiveFocus()
            }
        }
    }

    // Guide area.
    Item {
        id: area
        visible: screen.wideLayout
        anchors { top: groupsStrip.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property real columnWidth: 230
        readonly property real viewWidth: Math.max(0, width - columnWidth)
        onWidthChanged: grid.availableWidth = width
        Component.onCompleted: grid.availableWidth = width

        function scrollTimelineBy(dx) {
            screen.scrollX = Math.max(0, Math.min(Math.max(0, grid.timelineWidth - viewWidth), screen.scrollX + dx))
        }
        function reveal(left, cardWidth) {
            if (left < screen.scrollX)
                screen.scrollX = left
            else if (left + cardWidth > screen.scrollX + viewWidth)
                screen.scrollX = Math.max(0, Math.min(grid.timelineWidth - viewWidth, left + cardWidth - viewWidth))
        }

        SkeletonList {
            anchors.fill: parent
            visible: grid.status === "loading"
            count: 12
        }
        ErrorStateWidget {
            objectName: "epgGridError"
            anchors.fill: parent
            visible: grid.status === "error"
            message: AppTexts.l10n.guideUnavailable
            retryAction: () => grid.retry()
        }
        EmptyStateWidget {
            objectName: "epgGridEmpty"
            anchors.fill: parent
            visible: grid.status === "empty"
            icon: AppIcons.television
            title: AppTexts.l10n.guideNoChannels
            message: AppTexts.l10n.guideNoProgramForFilters
        }

        EpgGridCompactList {
            id: compactList
            objectName: "epgGridCompact"
            anchors.fill: parent
            visible: grid.status === "ready" && grid.compact
            grid: grid
            onLeaveTop: screen.focusAboveGrid()
        }

        Item {
            id: timeGrid
            objectName: "epgGridTimeline"
            anchors.fill: parent
            visible: grid.status === "ready" && !grid.compact

            // Hour header.
            Rectangle {
                id: header
                width: parent.width
                height: 54
                color: AppColors.surface1
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.border }
                StyledText {
                    x: 10
                    width: area.columnWidth - 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.guideChannelColumn
                    font.pixelSize: 12
                    font.bold: true
                }
                Item {
                    x: area.columnWidth
                    width: area.viewWidth
                    height: parent.height
                    clip: true
                    Repeater {
                        model: grid.hourLabels
                        Item {
                            x: index * grid.hourWidth - screen.scrollX
                            width: grid.hourWidth
                            height: header.height
                            Rectangle { width: 1; height: parent.height; color: AppColors.border }
                            StyledText {
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData
                                textStyle: AppTextStyles.bodySmall
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }

            ListView {
                id: rows
                objectName: "epgGridRows"
                anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: statusLine.top }
                clip: true
                // No rows are built behind the compact list.
                model: grid.compact ? null : grid.rows
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: 84 * 3
                // The list scrolls itself up and down; the mouse moves the hours sideways.
                GuideWheelScroll {
                    orientation: Qt.Horizontal
                    onScrolled: delta => area.scrollTimelineBy(delta)
                }
                GuideWheelScroll {
                    acceptedModifiers: Qt.ShiftModifier
                    onScrolled: delta => area.scrollTimelineBy(delta)
                }
                GuideDragScroll {
                    yAxis.enabled: false
                    onScrolled: dx => area.scrollTimelineBy(dx)
                }
                delegate: EpgGridRow {
                    width: rows.width
                    height: 84
                    columnWidth: area.columnWidth
                    timelineWidth: grid.timelineWidth
                    hourWidth: grid.hourWidth
                    scrollX: screen.scrollX
                    prioritizeLogos: grid.prioritizeLogos
                    onScheduleChosen: grid.openSchedule(index)
                    onOffsetChosen: grid.openOffsetDialog(index)
                    onCardChosen: sliceIndex => grid.openProgramme(index, sliceIndex)
                    onCardFocused: (left, cardWidth) => area.reveal(left, cardWidth)
                    onLeaveRow: (direction, x) => rows.focusRow(index + direction, x)
                    onFocusTaken: position => {
                        screen.gridOwnsFocus = true
                        screen.focusRowIndex = index
                        screen.focusPosition = position
                    }
                }
                footer: Item {
                    width: rows.width
                    height: grid.hasMoreChannels ? 64 : 0
                    ThemedButton {
                        id: loadMore
                        objectName: "epgGridLoadMore"
                        visible: grid.hasMoreChannels
                        anchors { fill: parent; margins: 8 }
                        variant: "outlined"
                        text: AppTexts.l10n.guideLoadMore
                        textColor: AppColors.accent
                        Keys.onUpPressed: rows.focusRow(rows.count - 1, -1)
                        onClicked: { screen.pendingGridFocus = false; grid.loadMore() }
                    }
                }

                function focusRow(target, x) {
                    if (target < 0) { screen.focusAboveGrid(); return }
                    if (target >= count) {
                        if (grid.hasMoreChannels && footerItem) footerItem.children[0].forceActiveFocus()
                        return
                    }
                    positionViewAtIndex(target, ListView.Contain)
                    forceLayout()
                    const item = itemAtIndex(target)
                    if (item) item.focusNear(x)
                }
            }

            Rectangle {
                id: statusLine
                anchors.bottom: parent.bottom
                width: parent.width
                height: 36
                color: AppColors.surface1
                Rectangle { width: parent.width; height: 1; color: AppColors.border }
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: AppIcons.info; size: 14; color: AppColors.textTertiary }
                    StyledText {
                        objectName: "epgGridStatusLine"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, statusLine.width - 140)
                        text: grid.statusLine
                        textStyle: AppTextStyles.caption
                        color: AppColors.textSecondary
                        elide: Text.ElideRight
                    }
                    ThemedButton {
                        objectName: "epgGridSlowRetry"
                        visible: grid.slowLoad
                        variant: "text"
                        height: 32
                        topPadding: 4
                        bottomPadding: 4
                        text: AppTexts.l10n.retry
                        onClicked: grid.retry()
                    }
                }
            }
        }
    }

    function focusDates() {
        for (let i = 0; i < dates.count; ++i) {
            const item = dates.itemAtIndex(i)
            if (item && item.children[0].selected) { dates.focusAt(i); return }
        }
        dates.focusAt(dates.count - 2)
    }
    // The layout may settle while the screen is still being built, before the toolbar has its buttons.
    function focusToolbar() {
        const now = toolbarRepeater.itemAt(1)
        if (now) now.forceActiveFocus()
    }
    function focusBelowToolbar() {
        if (grid.groups.length > 0) {
            const selected = Math.max(0, [""].concat(grid.groups).indexOf(grid.group))
            groups.focusAt(selected)
        } else {
            screen.focusFirstRow()
        }
    }
    function focusAboveGrid() {
        if (grid.groups.length > 0) screen.focusBelowToolbar()
        else screen.focusToolbar()
    }
    function focusFirstRow() {
        if (grid.status === "ready" && grid.compact) {
            screen.pendingGridFocus = false
            compactList.focusFirst()
            return
        }
        if (grid.status !== "ready" || rows.count === 0) {
            screen.pendingGridFocus = grid.status === "loading"
            return
        }
        screen.pendingGridFocus = false
        rows.focusRow(0, -1)
        // The programme on air now, else the row's first chip.
        const first = rows.itemAtIndex(0)
        if (first) first.focusNear(0)
    }

    function within(ancestor, item) {
        for (let it = item; it; it = it.parent) if (it === ancestor) return true
        return false
    }
    function restoreGridFocus() {
        if (!screen.wideLayout)
            return
        if (grid.status === "ready" && grid.compact) {
            if (screen.pendingGridFocus) screen.focusFirstRow()
            return
        }
        if (grid.status !== "ready" || rows.count === 0 || programmeDialog.opened || offsetDialog.opened)
            return
        if (screen.pendingGridFocus) { screen.focusFirstRow(); return }
        const focused = screen.Window.activeFocusItem
        if (!screen.gridOwnsFocus || (focused && focused !== rows && focused !== rows.contentItem && screen.within(rows, focused)))
            return
        const target = Math.min(screen.focusRowIndex, rows.count - 1)
        rows.positionViewAtIndex(target, ListView.Contain)
        rows.forceLayout()
        const item = rows.itemAtIndex(target)
        if (item) item.focusableAt(screen.focusPosition).forceActiveFocus()
    }
    // The focus left the grid for the dates, the toolbar, the groups or the app bar.
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            const item = screen.Window.activeFocusItem
            if (item && (screen.within(appBar, item) || screen.within(datesStrip, item) || screen.within(toolbar, item)
                         || screen.within(groupsStrip, item)))
                screen.gridOwnsFocus = false
        }
    }

    function focusWideLayout() {
        screen.pendingGridFocus = screen.wideLayout
        if (screen.wideLayout) focusToolbar()
    }
    Component.onCompleted: focusWideLayout()
    // A window resized across the phone width, or a tablet turned, keeps the day, window and group.
    onWideLayoutChanged: focusWideLayout()

    // A reminder redraws the cards: the focus goes back to where it was.
    Connections {
        target: grid.rows
        function onDataChanged() { Qt.callLater(screen.restoreGridFocus) }
    }
    Loader {
        id: phoneLayout
        anchors.fill: parent
        active: screen.phone
        sourceComponent: EpgGridPhoneLayout {
            grid: screen.gridModel
            onBackRequested: screen.closeRequested()
            onScheduleRequested: (channelId, channelName) => screen.scheduleRequested(channelId, channelName)
        }
        onLoaded: item.focusTimes()
    }
    Loader {
        id: tvGuideLayout
        anchors.fill: parent
        active: screen.tabletLandscape
        sourceComponent: TvGuideScreen {
            group: grid.group
            onCloseRequested: screen.closeRequested()
        }
        onLoaded: item.forceActiveFocus()
    }
    EpgGridProgrammeDialog {
        id: programmeDialog
        programme: grid.programme
        backdropSource: screen
        onClosed: Qt.callLater(screen.restoreGridFocus)
    }
    EpgGridOffsetDialog {
        id: offsetDialog
        offset: grid.offsetDialog
        backdropSource: screen
        onApplied: minutes => grid.applyOffset(minutes)
    }
    ReplayProgramsHost {
        id: replayHost
        backdropSource: screen
    }
}
