import QtQuick
import QtQuick.Controls
import Orvik

// The schedule of one live channel, a week back to a day ahead, grouped by day and opened at the
// programme on air. Up and Down walk the programmes; OK sets or removes the reminder of a coming one,
// watches the one on air, or replays a past one its catch-up holds.
FocusScope {
    id: screen
    objectName: "channelScheduleScreen"

    property double channelId: 0
    property string channelName: ""
    readonly property ChannelScheduleModel scheduleModel: schedule
    signal closeRequested()

    ChannelScheduleModel {
        id: schedule
        channelId: screen.channelId
        channelName: screen.channelName
        replaySheet: replayHost.sheet
        onStatusChanged: if (status === "ready") Qt.callLater(screen.openAtNow)
    }
    // The page takes the focus once its push ends, which may come after the rows were ready.
    StackView.onActivated: if (schedule.status === "ready") Qt.callLater(screen.openAtNow)

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
            BackKeyRelease.takeReleaseOfCurrentKey()
            screen.closeRequested()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Item {
        id: appBar
        width: parent.width
        height: 72
        FocusableScaleWidget {
            id: backButton
            objectName: "channelScheduleBack"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            borderRadius: 22
            tooltip: AppTexts.l10n.back
            onTapped: screen.closeRequested()
            keyHandler: (event, pressed) => {
                if (pressed && event.key === Qt.Key_Down) { list.focusProgramme(Math.max(0, list.currentIndex), 1); return true }
                return false
            }
            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.arrowLeft; size: 22; color: AppColors.textPrimary }
        }
        Column {
            anchors { left: backButton.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            StyledText {
                text: AppTexts.l10n.guideScheduleTitle
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
            StyledText {
                objectName: "channelScheduleChannel"
                text: schedule.channelName
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
    }

    Item {
        id: body
        anchors { top: appBar.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Responsive.isNativeTablet ? Math.min(parent.width, 840) : parent.width

        LoadingSpinner { anchors.centerIn: parent; visible: schedule.status === "loading" }
        StyledText {
            objectName: "channelScheduleError"
            anchors.centerIn: parent
            visible: schedule.status === "error"
            text: AppTexts.l10n.guideScheduleLoadError
            color: AppColors.textSecondary
        }
        Column {
            anchors.centerIn: parent
            visible: schedule.status === "empty"
            spacing: 12
            AppIconGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: AppIcons.television
                size: 56
                color: AppColors.textTertiary
            }
            StyledText {
                objectName: "channelScheduleEmpty"
                text: AppTexts.l10n.guideScheduleEmpty
                textStyle: AppTextStyles.h3
            }
        }

        ListView {
            id: list
            objectName: "channelScheduleList"
            anchors.fill: parent
            visible: schedule.status === "ready"
            clip: true
            focus: true
            model: schedule
            keyNavigationEnabled: false
            // The start times take the width of the widest one, whatever the locale's clock.
            readonly property real timeWidth: Math.max(52, timeMetrics.advanceWidth + 8)
            TextMetrics {
                id: timeMetrics
                font.family: AppTextStyles.bodyMedium.font.family
                font.pixelSize: AppTextStyles.bodyMedium.font.pixelSize
                font.bold: true
                text: schedule.widestTime
            }
            highlightFollowsCurrentItem: false
            boundsBehavior: Flickable.StopAtBounds

            // The next programme row from `from` in `direction`, skipping day headers.
            function focusProgramme(from, direction) {
                for (let i = from; i >= 0 && i < count; i += direction) {
                    positionViewAtIndex(i, ListView.Contain)
                    const item = itemAtIndex(i)
                    if (item && !item.header) {
                        currentIndex = i
                        item.takeFocus()
                        return true
                    }
                }
                return false
            }

            delegate: Item {
                id: entry
                required property int index
                required property bool isHeader
                required property string dayLabel
                required property var time
                required property var title
                required property var description
                required property var onAir
                required property var past
                required property var coming
                required property var replayable
                required property var reminder
                readonly property bool header: isHeader
                function takeFocus() { row.forceActiveFocus() }
                width: list.width
                height: isHeader ? 44 : row.height

                StyledText {
                    visible: entry.isHeader
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.dayLabel
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: AppColors.accent
                }

                FocusableScaleWidget {
                    id: row
                    objectName: "channelScheduleRow-" + entry.index
                    visible: !entry.isHeader
                    width: parent.width
                    height: Math.max(64, content.implicitHeight + 20)
                    focusScale: 1.01
                    borderRadius: 8
                    tooltip: entry.coming ? entry.title + ", " + (entry.reminder ? AppTexts.l10n.guideReminderSet : AppTexts.l10n.guideReminder) : ""
                    onTapped: schedule.activate(entry.index)
                    keyHandler: (event, pressed) => {
                        if (!pressed) return false
                        if (event.key === Qt.Key_Down) { list.focusProgramme(entry.index + 1, 1); return true }
                        if (event.key === Qt.Key_Up) {
                            if (!list.focusProgramme(entry.index - 1, -1)) backButton.forceActiveFocus()
                            return true
                        }
                        return false
                    }
                    Item {
                        id: content
                        x: 16
                        y: 10
                        width: parent.width - 32
                        implicitHeight: Math.max(timeColumn.implicitHeight, middle.implicitHeight)
                        Column {
                            id: timeColumn
                            width: list.timeWidth
                            spacing: 4
                            StyledText {
                                text: entry.time || ""
                                font.bold: true
                            }
                            Rectangle {
                                visible: entry.onAir === true
                                width: liveText.implicitWidth + 8
                                height: liveText.implicitHeight + 4
                                radius: 3
                                color: AppColors.accent
                                StyledText {
                                    id: liveText
                                    anchors.centerIn: parent
                                    text: AppTexts.l10n.guideLive
                                    font.pixelSize: 10
                                    font.bold: true
                                    color: "white"
                                }
                            }
                        }
                        Column {
                            id: middle
                            x: timeColumn.width + 8
                            width: parent.width - x - 32
                            spacing: 2
                            StyledText {
                                width: parent.width
                                text: entry.title || ""
                                font.pixelSize: 14
                                lineHeight: 1.5
                                font.bold: entry.onAir === true
                                color: entry.onAir === true ? AppColors.accent : AppColors.textPrimary
                                elide: Text.ElideRight
                            }
                            StyledText {
                                width: parent.width
                                visible: text.length > 0
                                text: entry.description || ""
                                font.pixelSize: 12
                                color: AppColors.textSecondary
                                maximumLineCount: 2
                                wrapMode: Text.Wrap
                                elide: Text.ElideRight
                            }
                        }
                        AppIconGlyph {
                            objectName: entry.replayable ? "channelScheduleReplay" : (entry.reminder ? "channelScheduleBellSet" : "channelScheduleBell")
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            visible: entry.replayable === true || entry.coming === true
                            codePoint: entry.replayable ? AppIcons.arrowCounterClockwise : AppIcons.bell
                            active: entry.reminder === true
                            size: 20
                            color: entry.replayable ? "#00D588" : (entry.reminder ? "#FFC107" : AppColors.textTertiary)
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 0.5; color: AppColors.border }
                }
            }
        }
    }

    // The part from now starts at 8 % of the height when a past part lies above it, lowered as much as
    // it takes for the first past entry to show whole rather than cut by the app bar.
    function openAtNow() {
        const start = schedule.fromNowIndex
        list.positionViewAtIndex(start, ListView.Beginning)
        if (start > 0) {
            list.contentY = Math.max(list.originY, list.contentY - list.height * 0.08)
            list.forceLayout()
            const top = list.itemAt(0, list.contentY)
            if (top && top.y < list.contentY)
                list.contentY = Math.max(list.originY, top.y)
        }
        list.focusProgramme(start, 1)
    }

    ReplayProgramsHost {
        id: replayHost
        backdropSource: screen
    }
}
