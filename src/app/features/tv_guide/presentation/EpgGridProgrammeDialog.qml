import QtQuick
import Orvik

// The programme dialog of the grid guide: title, times, description and the one action that fits the
// programme — a reminder for one still to come, live viewing for the one on air, replay for a past one
// its channel's catch-up still holds — then Close.
ThemedDialog {
    id: dialog
    objectName: "epgGridProgrammeDialog"

    property GridProgrammeDialog programme: null

    title: programme ? programme.title : ""
    onOpened: (reminderButton.visible ? reminderButton : liveButton.visible ? liveButton
                                                        : replayButton.visible ? replayButton : closeButton).forceActiveFocus()
    onClosed: if (programme) programme.closed()

    Column {
        width: parent.width
        spacing: 0
        StyledText {
            text: dialog.programme ? dialog.programme.timeText : ""
            textStyle: AppTextStyles.bodyMedium
            font.bold: true
            color: AppColors.accent
        }
        Item { width: 1; height: 12 }
        StyledText {
            objectName: "epgGridProgrammeDescription"
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 8
            elide: Text.ElideRight
            readonly property bool missing: !dialog.programme || dialog.programme.description.length === 0
            text: missing ? AppTexts.l10n.guideNoDescription : dialog.programme.description
            font.italic: missing
            color: missing ? AppColors.textSecondary : AppColors.textPrimary
        }
        Item { width: 1; height: 14 }
        ThemedButton {
            id: reminderButton
            objectName: "epgGridReminderButton"
            width: parent.width
            visible: dialog.programme !== null && dialog.programme.canManageReminder
            enabled: dialog.programme !== null && !dialog.programme.busy
            variant: "outlined"
            readonly property bool active: dialog.programme !== null && dialog.programme.hasReminder
            text: active ? AppTexts.l10n.guideRemoveReminder : AppTexts.l10n.guideAddReminder
            textColor: active ? "#FFC107" : AppColors.accent
            baseBorderColor: textColor
            KeyNavigation.down: closeButton
            onClicked: dialog.programme.toggleReminder()
            // The bell, filled while a reminder is set, before the text.
            contentItem: Item {
                implicitWidth: reminderContent.implicitWidth
                implicitHeight: reminderContent.implicitHeight
                Row {
                    id: reminderContent
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconGlyph {
                        objectName: "epgGridReminderBell"
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: AppIcons.bell
                        active: reminderButton.active
                        size: 18
                        color: reminderLabel.color
                    }
                    StyledText {
                        id: reminderLabel
                        anchors.verticalCenter: parent.verticalCenter
                        text: reminderButton.text
                        textStyle: AppTextStyles.button
                        color: reminderButton.enabled ? reminderButton.textColor : AppColors.textTertiary
                    }
                }
            }
        }
        ThemedButton {
            id: liveButton
            objectName: "epgGridWatchLiveButton"
            width: parent.width
            visible: dialog.programme !== null && dialog.programme.onAir
            text: AppTexts.l10n.guideWatchLive
            KeyNavigation.down: closeButton
            onClicked: { dialog.close(); dialog.programme.watchLive() }
        }
        ThemedButton {
            id: replayButton
            objectName: "epgGridReplayButton"
            width: parent.width
            visible: dialog.programme !== null && dialog.programme.replayAvailable && !dialog.programme.onAir
            variant: "outlined"
            text: AppTexts.l10n.watchReplay
            textColor: AppColors.accent
            KeyNavigation.down: closeButton
            onClicked: { dialog.close(); dialog.programme.watchReplay() }
        }
    }
    actions: ThemedButton {
        id: closeButton
        objectName: "epgGridProgrammeClose"
        variant: "text"
        text: AppTexts.l10n.close
        KeyNavigation.up: reminderButton.visible ? reminderButton : liveButton.visible ? liveButton : replayButton
        onClicked: dialog.close()
    }
}
