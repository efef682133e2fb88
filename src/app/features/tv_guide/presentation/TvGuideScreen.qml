import QtQuick
import Qt5Compat.GraphicalEffects
import QtQuick.Controls.Basic
import Orvik

// The guide a remote control drives: the info bar on top (focused programme, OK's action, day and the
// toolbar), then one calendar day of programmes — the channel column on the left and one row of cells
// per channel on a shared horizontal axis. Only the rows on screen and the cells near the visible hours
// are built. Keys move the focus; OK plays, reminds or opens the actions, a long OK opens the actions.
FocusScope {
    id: screen
    objectName: "tvGuideScreen"

    property string group: ""
    readonly property TvGuideScreenModel guideModel: guide
    // The television's sizes and fonts.
    property bool tvLayout: Responsive.isTV
    readonly property real channelColumnWidth: tvLayout ? 190 : 220
    readonly property real rowHeight: tvLayout ? 60 : 64
    readonly property real headerHeight: 36
    property bool pointerScrolling: false
    // A touch tablet adds the back button, the day buttons and the refresh.
    property bool touchTablet: Responsive.isNativeTablet
    // Where the hours are going while they scroll.
    property real hoursTarget: 0
    readonly property color nowColor: "#E50914"
    signal closeRequested()

    // Back leaves the guide from wherever its focus is: the grid, the toolbar or the tablet's buttons.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        }
    }

    TvGuideScreenModel {
        id: guide
        group: screen.group
        replaySheet: replayHost.sheet
        onWatchRequested: channelId => PlayerNavigator.openChannelById(channelId)
        onActionsRequested: actions.open()
        onNoticeRequested: (kind, message) => AppSnackBar.show(kind, message)
        onFocusChanged: screen.followFocus()
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Rectangle {
        anchors { left: parent.left; top: parent.top; bottom: infoBar.bottom }
        width: infoBar.x
        visible: screen.touchTablet
        color: AppColors.surface1
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: AppColors.border }
        AppBackButton {
            objectName: "tvGuideBack"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            action: () => screen.closeRequested()
        }
    }

    TvGuideInfoBar {
        id: infoBar
        objectName: "tvGuideInfoBar"
        anchors { left: parent.left; leftMargin: screen.touchTablet ? 76 : 0; right: parent.right; top: parent.top }
        touchTools: screen.touchTablet
        info: guide.info
        tvLayout: screen.tvLayout
        prioritizeLogos: guide.prioritizeLogos
        groupLabel: guide.group !== "" ? guide.group : AppTexts.l10n.allChannels
        hasGroups: guide.groups.length > 0
        refreshing: guide.refreshing
        gridReady: guide.status === "ready" && rows.count > 0
        rowsShown: guide.status === "ready" || guide.status === "loading"
        onNowRequested: { guide.goToNow(); grid.forceActiveFocus() }
        onDayShiftRequested: days => guide.shiftDay(days)
        onRefreshRequested: guide.manualRefresh()
        onGroupsRequested: groupDialog.open()
        onGridRequested: grid.forceActiveFocus()
    }

    FocusScope {
        id: grid
        objectName: "tvGuideGrid"
        anchors { left: parent.left; right: parent.right; top: infoBar.bottom; bottom: parent.bottom }
        focus: true
        onActiveFocusChanged: if (!activeFocus) guide.okCancelled()

        // Without rows (a failed load, an empty group) the keys go on past the grid; Up still reaches
        // the toolbar, so another group or day can be chosen.
        readonly property bool showsRows: guide.status === "ready" || guide.status === "loading"
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Select || event.key === Qt.Key_Space) {
                if (!event.isAutoRepeat)
                    guide.okPressed()
                event.accepted = showsRows
                return
            }
            if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) { screen.closeRequested(); event.accepted = true; return }
            if (!showsRows) {
                if (event.key === Qt.Key_Up) {
                    infoBar.focusToolbar(guide.groups.length > 0)
                    event.accepted = true
                }
                return
            }
            let acted = true
            switch (event.key) {
            case Qt.Key_Right: guide.moveRight(); break
            case Qt.Key_Left: guide.moveLeft(); break
            case Qt.Key_Down: guide.moveDown(); break
            case Qt.Key_Up: if (!guide.moveUp()) infoBar.focusToolbar(guide.groups.length > 0); break
            case Qt.Key_ChannelDown: guide.movePage(1, rows.height, screen.rowHeight); break
            case Qt.Key_ChannelUp: guide.movePage(-1, rows.height, screen.rowHeight); break
            case Qt.Key_PageUp: case Qt.Key_MediaPrevious: guide.shiftDay(-1); break
            case Qt.Key_PageDown: case Qt.Key_MediaNext: guide.shiftDay(1); break
            case Qt.Key_0: case Qt.Key_MediaTogglePlayPause: guide.goToNow(); break
            case Qt.Key_Info: actions.open(); break
            case Qt.Key_C: case Qt.Key_Menu:
                if (guide.groups.length > 0) groupDialog.open()
                else AppSnackBar.info(AppTexts.l10n.guideNoCategories)
                break
            default: acted = false
            }
            event.accepted = acted
        }
        Keys.onReleased: event => {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Select || event.key === Qt.Key_Space)
                    && !event.isAutoRepeat) {
                guide.okReleased()
                event.accepted = true
            }
        }

        // The mouse scrolls the rows and the hours without moving the focus.
        GuideWheelScroll {
            acceptedModifiers: Qt.NoModifier
            onScrolled: delta => screen.scrollBy(0, delta)
        }
        GuideWheelScroll {
            orientation: Qt.Horizontal
            onScrolled: delta => screen.scrollBy(delta, 0)
        }
        GuideWheelScroll {
            acceptedModifiers: Qt.ShiftModifier
            onScrolled: delta => screen.scrollBy(delta, 0)
        }
        GuideDragScroll {
            id: dragScroll
            objectName: "tvGuideDragScroll"
            // Only a touch tablet drags the rows; elsewhere they move by the focus and the wheel.
            onScrolled: (dx, dy) => screen.scrollBy(dx, screen.touchTablet ? dy : 0)
        }

        StyledText {
            objectName: "tvGuideColumnDate"
            x: 12
            width: screen.channelColumnWidth - 24
            height: screen.headerHeight
            verticalAlignment: Text.AlignVCenter
            text: guide.columnDate
            textStyle: AppTextStyles.tuned(AppTextStyles.caption, screen.tvLayout ? 14 : 12, 600)
            color: AppColors.textSecondary
        }

        // The hour header, sharing the rows' horizontal offset.
        Flickable {
            id: header
            anchors { left: parent.left; leftMargin: screen.channelColumnWidth; right: parent.right; top: parent.top }
            height: screen.headerHeight
            contentWidth: guide.totalWidth
            contentX: timeline.contentX
            interactive: false
            clip: true
            TvGuideTimeHeader {
                objectName: "tvGuideTimeHeader"
                width: guide.totalWidth
                height: screen.headerHeight
                marks: guide.timeMarks
                tvLayout: screen.tvLayout
                nowX: guide.nowX
                scrollX: timeline.contentX
            }
        }

        // The hour lines behind every row, drawn once for all of them over the hours built.
        Item {
            anchors { left: parent.left; leftMargin: screen.channelColumnWidth; right: parent.right; top: header.bottom; bottom: parent.bottom }
            clip: true
            Item {
                id: hourLines
                x: -timeline.contentX
                height: parent.height
                readonly property var offsets: guide.rows.hourLines
                // Slots for the lines, only ever more: a step of the hours moves them rather than
                // building them again.
                property int slots: offsets.length
                onOffsetsChanged: slots = Math.max(slots, offsets.length)
                Repeater {
                    model: hourLines.slots
                    Rectangle {
                        required property int index
                        visible: index < hourLines.offsets.length
                        x: visible ? hourLines.offsets[index] : 0
                        width: 0.5
                        height: Math.min(hourLines.height, rows.contentHeight)
                        color: AppColors.withOpacity(AppColors.textSecondary, 0.25)
                    }
                }
            }
        }

        ListView {
            id: rows
            objectName: "tvGuideRows"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
            clip: true
            model: guide.rows
            interactive: false
            cacheBuffer: screen.rowHeight * 4
            // A row that scrolls out is reused for the one that scrolls in, cells and all.
            reuseItems: true
            // On a touch tablet the scroll, like the focus, brings in the next channels near the end.
            onContentYChanged: if (screen.touchTablet)
                guide.rowsScrolled(Math.max(0, originY + contentHeight - height - contentY) / screen.rowHeight)
            // The rows' programme boxes, and over all of them their titles and times; both above the rows,
            // which the list raises to 1.
            GuideHoursLayer {
                id: cellBoxes
                view: rows
                columnWidth: screen.channelColumnWidth
                z: 2
            }
            // The now line runs over the boxes and under their titles and times, which it never hides.
            GuideHoursLayer {
                view: rows
                columnWidth: screen.channelColumnWidth
                z: 2.5
                visible: guide.nowX >= 0 && guide.nowX <= guide.totalWidth
                Rectangle {
                    objectName: "tvGuideNowLine"
                    x: guide.nowX - timeline.contentX - 1
                    width: 2
                    height: parent.height
                    color: screen.nowColor
                }
            }
            GuideHoursLayer {
                id: cellLabels
                view: rows
                columnWidth: screen.channelColumnWidth
                z: 3
            }
            // The focused programme's shadow, under its box: one for the guide, which the focused cell
            // takes, kept here unseen until then.
            Item {
                id: glowHome
                visible: false
                RectangularGlow {
                    id: guideFocusGlow
                    objectName: "tvGuideFocusGlow"
                    // Where it waits: it stays in the window, with its node, between two cells.
                    readonly property Item home: glowHome
                    anchors.fill: parent
                    z: -1
                    glowRadius: 8
                    cornerRadius: 8 + glowRadius
                    color: Qt.rgba(0, 0, 0, 0.25)
                }
            }
            delegate: TvGuideRow {
                cellsSource: guide.rows
                boxLayer: cellBoxes
                labelLayer: cellLabels
                focusGlow: guideFocusGlow
                width: rows.width
                height: screen.rowHeight
                columnWidth: screen.channelColumnWidth
                scrollX: timeline.contentX
                timelineWidth: guide.totalWidth
                tvLayout: screen.tvLayout
                gridFocused: grid.activeFocus
                prioritizeLogos: guide.prioritizeLogos
                onChannelTapped: guide.focusRow(index)
                onProgramTapped: programIndex => guide.tapProgram(index, programIndex)
                onProgramHeld: programIndex => guide.holdProgram(index, programIndex)
            }
        }

        // Holds the horizontal offset that every row and the header follow.
        Flickable {
            id: timeline
            objectName: "tvGuideTimeline"
            anchors { left: parent.left; leftMargin: screen.channelColumnWidth; right: parent.right; top: parent.top; bottom: parent.bottom }
            contentWidth: guide.totalWidth
            flickableDirection: Flickable.HorizontalFlick
            interactive: false
            onContentXChanged: {
                if (scrollAnimation.running)
                    guide.followScroll(contentX, width)
                else
                    guide.setScroll(contentX, width)
            }
            onWidthChanged: { guide.timeAreaWidth = width; guide.setScroll(contentX, width) }
            Component.onCompleted: guide.timeAreaWidth = width
            Behavior on contentX {
                enabled: !screen.pointerScrolling
                NumberAnimation {
                    id: scrollAnimation
                    duration: 180
                    easing.type: Easing.OutCubic
                    onRunningChanged: if (!running) guide.followScroll(timeline.contentX, timeline.width)
                }
            }
        }

        // Another day or group loads under the rows still shown.
        Column {
            objectName: "tvGuideLoading"
            anchors.centerIn: parent
            visible: guide.status === "loading" && rows.count === 0
            spacing: 12
            LoadingSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 36; strokeWidth: 3 }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.guideLoadingChannels
                color: AppColors.textSecondary
            }
        }
        EmptyStateWidget {
            objectName: "tvGuideEmpty"
            anchors { fill: parent; topMargin: screen.headerHeight }
            visible: guide.status === "empty"
            icon: AppIcons.television
            title: AppTexts.l10n.guideNoProgramAvailable
            message: AppTexts.l10n.guideCheckEpgLoaded
        }
        // Made only while shown, so that its retry holds the grid's focus only then.
        Loader {
            anchors { fill: parent; topMargin: screen.headerHeight }
            active: guide.status === "unavailable"
            focus: true
            sourceComponent: ErrorStateWidget {
                objectName: "tvGuideError"
                message: AppTexts.l10n.guideUnavailable
                retryAction: () => guide.retry()
            }
        }

        // While the guide sources reload, a thin bar sweeps the top edge of the grid.
        Item {
            objectName: "tvGuideReloadBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 2
            clip: true
            visible: guide.guideReloading
            Rectangle {
                width: parent.width * 0.3
                height: parent.height
                color: AppColors.accent
                NumberAnimation on x {
                    running: guide.guideReloading
                    loops: Animation.Infinite
                    from: -screen.width * 0.3
                    to: screen.width
                    duration: 1200
                }
            }
        }
    }

    function scrollBy(dx, dy) {
        pointerScrolling = true
        if (dx !== 0)
            timeline.contentX = Math.max(0, Math.min(Math.max(0, guide.totalWidth - timeline.width), timeline.contentX + dx))
        if (dy !== 0) {
            rowsAnimation.stop()
            rows.contentY = Math.max(rows.originY, Math.min(rows.originY + Math.max(0, rows.contentHeight - rows.height), rows.contentY + dy))
        }
        pointerScrolling = false
    }

    // Keeps the focused row centred where the list allows, and the focused programme in view (the current
    // time a quarter of the way in after opening and "now").
    function followFocus() {
        followFocusedRow()
        const view = timeline.width
        if (view <= 0)
            return
        const from = scrollAnimation.running ? screen.hoursTarget : timeline.contentX
        const target = guide.followsNow ? guide.nowX - view / 4 : rows.model.focusScrollTarget(from, view, guide.focusTimeX)
        const next = Math.max(0, Math.min(guide.totalWidth - view, target))
        if (next === from)
            return
        screen.hoursTarget = next
        guide.setScrollSpan(timeline.contentX, next, view)
        timeline.contentX = next
    }

    // The rows glide to the focused one rather than jump.
    function followFocusedRow() {
        const row = guide.focusedRow
        const extent = rows.contentHeight - rows.height
        if (row < 0 || row >= rows.count || extent <= 0)
            return
        const target = rows.originY + Math.max(0, Math.min(extent, (row + 0.5) * screen.rowHeight - rows.height / 2))
        if (target === (rowsAnimation.running ? rowsAnimation.to : rows.contentY))
            return
        rowsAnimation.stop()
        rowsAnimation.to = target
        rowsAnimation.start()
    }

    NumberAnimation {
        id: rowsAnimation
        target: rows
        property: "contentY"
        duration: 180
        easing.type: Easing.OutCubic
    }

    TvGuideActionsDialog {
        id: actions
        backdropSource: screen
        onWatchChosen: guide.watchFocused()
        onVersionChosen: index => guide.watchVersion(index)
        onFromStartChosen: guide.watchFromStart()
        onReminderChosen: guide.toggleReminder()
        onReplayChosen: index => guide.watchReplay(index)
        onChannelReplaysChosen: guide.showChannelReplays()
        onClosed: grid.forceActiveFocus()
    }

    // The actions follow the focused programme only while they show: closed, they would lay out their
    // title and build their version rows again at every move. Closing keeps what they showed, so that an
    // option's own handler still finds its row.
    Binding {
        target: actions
        property: "info"
        value: guide.info
        when: actions.visible
        restoreMode: Binding.RestoreNone
    }

    TvGuideGroupDialog {
        id: groupDialog
        backdropSource: screen
        groups: guide.groups
        selected: guide.group
        // A new group gives the grid the focus back; Cancel leaves it where the dialog was opened from.
        onChosen: name => {
            focusBefore = grid
            guide.selectGroup(name)
        }
    }

    ReplayProgramsHost {
        id: replayHost
        backdropSource: screen
    }
}
