import QtQuick
import Orvik

// The actions of the focused programme: watch its channel, and for a programme still to come, add or
// remove its reminder.
ThemedDialog {
    id: dialog
    objectName: "tvGuideActionsDialog"

    property var info: ({})
    signal watchChosen()
    signal reminderChosen()

    title: info.title || ""
    onOpened: watchOption.forceActiveFocus()

    Column {
        width: parent.width
        spacing: 8
        FocusableDialogOption {
            id: watchOption
            objectName: "tvGuideActionWatch"
            width: parent.width
            focus: true
            tooltip: watchLabel.text
            KeyNavigation.down: reminderOption
            onTapped: { dialog.close(); dialog.watchChosen() }
            Row {
                spacing: 12
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.play
                    size: 22
                    color: AppColors.textPrimary
                }
                StyledText {
                    id: watchLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.guideWatch + (dialog.info.channel ? " · " + dialog.info.channel : "")
                    textStyle: AppTextStyles.bodyLarge
                }
            }
        }
        FocusableDialogOption {
            id: reminderOption
            objectName: "tvGuideActionReminder"
            width: parent.width
            visible: dialog.info.future === true
            tooltip: reminderLabel.text
            KeyNavigation.up: watchOption
            onTapped: { dialog.close(); dialog.reminderChosen() }
            Row {
                spacing: 12
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.bell
                    size: 22
                    color: "#f5b942"
                }
                StyledText {
                    id: reminderLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: dialog.info.hasReminder === true ? AppTexts.l10n.guideRemoveReminder : AppTexts.l10n.guideAddReminder
                    textStyle: AppTextStyles.bodyLarge
                }
            }
        }
    }
}
