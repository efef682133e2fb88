import QtQuick
import Orvik

// A programme reminder: its title, "the program is about to start", and Ignore or Watch. A tap outside
// does not close it.
ThemedDialog {
    id: dialog
    objectName: "reminderDialog"

    property var reminder: ({})
    signal ignore()
    signal watch()

    title: AppTexts.l10n.reminderDialogTitle
    barrierDismissible: false

    Column {
        width: parent.width
        spacing: 8
        StyledText {
            width: parent.width
            text: dialog.reminder.title || ""
            textStyle: AppTextStyles.cardTitle
            wrapMode: Text.WordWrap
        }
        StyledText {
            width: parent.width
            text: AppTexts.l10n.reminderProgramStarting
            textStyle: AppTextStyles.bodyMedium
            wrapMode: Text.WordWrap
        }
    }

    actions: [
        ThemedButton {
            id: ignoreButton
            objectName: "reminderIgnore"
            variant: "text"
            KeyNavigation.right: watchButton
            text: AppTexts.l10n.reminderIgnoreAction
            onClicked: dialog.ignore()
        },
        ThemedButton {
            id: watchButton
            objectName: "reminderWatch"
            variant: "filled"
            KeyNavigation.left: ignoreButton
            fillColor: AppColors.accent
            textColor: AppColors.surface1
            focus: true
            text: AppTexts.l10n.reminderWatchAction
            onClicked: dialog.watch()
        }
    ]
}
