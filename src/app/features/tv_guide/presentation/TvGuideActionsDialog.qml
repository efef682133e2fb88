import QtQuick
import Orvik

// The actions of the focused programme: watch its channel (one option per version when the row merges
// several, the remembered one marked and focused), watch the programme on air from its start when a
// version keeps it in its catch-up, replay a past programme on each version that keeps it, list the
// channel's replays when a version offers catch-up, and for a programme still to come, add or remove its
// reminder. Up and Down walk the options. The page behind shows blurred and dimmed.
ThemedDialog {
    id: dialog
    objectName: "tvGuideActionsDialog"

    property var info: ({})
    readonly property var versions: info.versions || []
    readonly property var replays: info.replays || []
    signal watchChosen()
    signal versionChosen(int index)
    signal fromStartChosen()
    signal reminderChosen()
    signal replayChosen(int index)
    signal channelReplaysChosen()

    title: info.title || ""
    onOpened: {
        for (let i = 0; i < versionOptions.count; ++i) {
            if (dialog.versions[i].chosen) {
                versionOptions.itemAt(i).forceActiveFocus()
                return
            }
        }
        watchOption.forceActiveFocus()
    }

    function options() {
        const list = []
        if (watchOption.visible) list.push(watchOption)
        for (let i = 0; i < versionOptions.count; ++i) list.push(versionOptions.itemAt(i))
        if (fromStartOption.visible) list.push(fromStartOption)
        for (let i = 0; i < replayOptions.count; ++i) list.push(replayOptions.itemAt(i))
        if (channelReplaysOption.visible) list.push(channelReplaysOption)
        if (reminderOption.visible) list.push(reminderOption)
        return list
    }
    function step(from, delta) {
        const list = options()
        const next = list.indexOf(from) + delta
        if (next >= 0 && next < list.length)
            list[next].forceActiveFocus()
    }

    component ActionRow: Row {
        id: actionRow
        property int codePoint
        property color glyphColor: AppColors.textPrimary
        property alias label: text.text
        spacing: 12
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: actionRow.codePoint
            size: 22
            color: actionRow.glyphColor
        }
        StyledText {
            id: text
            anchors.verticalCenter: parent.verticalCenter
            textStyle: AppTextStyles.bodyLarge
        }
    }

    Column {
        width: parent.width
        spacing: 8
        FocusableDialogOption {
            id: watchOption
            objectName: "tvGuideActionWatch"
            width: parent.width
            visible: dialog.versions.length === 0
            focus: visible
            tooltip: watchRow.label
            Keys.onDownPressed: dialog.step(watchOption, 1)
            onTapped: { dialog.close(); dialog.watchChosen() }
            ActionRow {
                id: watchRow
                codePoint: AppIcons.play
                label: AppTexts.l10n.guideWatchChannel
            }
        }
        Repeater {
            id: versionOptions
            model: dialog.versions
            FocusableDialogOption {
                id: versionOption
                required property int index
                required property var modelData
                objectName: "tvGuideActionVersion-" + index
                width: parent.width
                tooltip: versionRow.label
                Keys.onUpPressed: dialog.step(versionOption, -1)
                Keys.onDownPressed: dialog.step(versionOption, 1)
                onTapped: { dialog.close(); dialog.versionChosen(index) }
                ActionRow {
                    id: versionRow
                    codePoint: versionOption.modelData.chosen ? AppIcons.checkCircle : AppIcons.play
                    label: AppTexts.l10n.guideWatchChannel + " · " + versionOption.modelData.label
                }
            }
        }
        FocusableDialogOption {
            id: fromStartOption
            objectName: "tvGuideActionFromStart"
            width: parent.width
            visible: dialog.info.fromStart === true
            tooltip: fromStartRow.label
            Keys.onUpPressed: dialog.step(fromStartOption, -1)
            Keys.onDownPressed: dialog.step(fromStartOption, 1)
            onTapped: { dialog.close(); dialog.fromStartChosen() }
            ActionRow {
                id: fromStartRow
                codePoint: AppIcons.playCircle
                label: AppTexts.l10n.guideWatchFromStart
            }
        }
        Repeater {
            id: replayOptions
            model: dialog.replays
            FocusableDialogOption {
                id: replayOption
                required property int index
                required property string modelData
                objectName: "tvGuideActionReplay-" + index
                width: parent.width
                tooltip: replayRow.label
                Keys.onUpPressed: dialog.step(replayOption, -1)
                Keys.onDownPressed: dialog.step(replayOption, 1)
                onTapped: { dialog.close(); dialog.replayChosen(index) }
                ActionRow {
                    id: replayRow
                    codePoint: AppIcons.arrowCounterClockwise
                    label: AppTexts.l10n.watchReplay + (dialog.versions.length > 0 ? " · " + replayOption.modelData : "")
                }
            }
        }
        FocusableDialogOption {
            id: channelReplaysOption
            objectName: "tvGuideActionChannelReplays"
            width: parent.width
            visible: dialog.info.channelReplays === true
            tooltip: channelReplaysRow.label
            Keys.onUpPressed: dialog.step(channelReplaysOption, -1)
            Keys.onDownPressed: dialog.step(channelReplaysOption, 1)
            onTapped: { dialog.close(); dialog.channelReplaysChosen() }
            ActionRow {
                id: channelReplaysRow
                codePoint: AppIcons.clockCounterClockwise
                label: AppTexts.l10n.guideChannelReplays
            }
        }
        FocusableDialogOption {
            id: reminderOption
            objectName: "tvGuideActionReminder"
            width: parent.width
            visible: dialog.info.future === true
            tooltip: reminderRow.label
            Keys.onUpPressed: dialog.step(reminderOption, -1)
            onTapped: { dialog.close(); dialog.reminderChosen() }
            ActionRow {
                id: reminderRow
                codePoint: AppIcons.bell
                glyphColor: "#FFC107"
                label: dialog.info.hasReminder === true ? AppTexts.l10n.guideRemoveReminder : AppTexts.l10n.guideAddReminder
            }
        }
    }
}
