import QtQuick
import Orvik

// The profile's reminder defaults: how many minutes before a programme, and what the reminder offers.
// A choice only changes what Save stores; Cancel or Back stores nothing.
ThemedDialog {
    id: dialog
    objectName: "settings.epg_reminder.dialog"

    property SettingsContentState settings: null
    property string pendingMinutes: "5"
    property string pendingAction: "watch"
    // Taken when the dialog opens, so that the stored lead time stays offered while it is open.
    property var leadTimeChoices: []

    function start() {
        const values = settings ? settings.values : ({})
        leadTimeChoices = settings ? settings.reminderLeadTimeChoices : []
        pendingMinutes = String(values["epg_reminder_minutes_before"] || 5)
        pendingAction = values["epg_reminder_default_action"] === "ignore" ? "ignore" : "watch"
        open()
    }

    title: AppTexts.l10n.settingsEpgReminders
    width: Math.min(Responsive.dialogWidth(460, 0.85), (parent ? parent.width : 460) - 32)
    onOpened: minutes.forceActiveFocus()

    Column {
        width: parent.width
        SettingsDropdown {
            id: minutes
            objectName: "settings.epg_reminder.minutes"
            title: AppTexts.l10n.settingsMinutesBefore
            value: dialog.pendingMinutes
            options: dialog.leadTimeChoices
            KeyNavigation.down: action
            onChosen: (value) => { if (value.length > 0) dialog.pendingMinutes = value }
        }
        SettingsDropdown {
            id: action
            objectName: "settings.epg_reminder.action"
            title: AppTexts.l10n.settingsDefaultAction
            value: dialog.pendingAction
            options: [
                { value: "watch", label: AppTexts.l10n.settingsReminderActionWatch },
                { value: "ignore", label: AppTexts.l10n.settingsReminderActionIgnore }
            ]
            KeyNavigation.up: minutes
            KeyNavigation.down: saveButton
            onChosen: (value) => { if (value.length > 0) dialog.pendingAction = value }
        }
    }

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "settings.epg_reminder.cancel"
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            KeyNavigation.right: saveButton
            KeyNavigation.up: action
            onClicked: dialog.close()
        },
        ThemedButton {
            id: saveButton
            objectName: "settings.epg_reminder.save"
            text: AppTexts.l10n.settingsSave
            KeyNavigation.left: cancelButton
            KeyNavigation.up: action
            onClicked: {
                const owner = dialog.settings
                const chosenMinutes = Number(dialog.pendingMinutes)
                const chosenAction = dialog.pendingAction
                dialog.close()
                owner.saveReminderDefaults(chosenMinutes, chosenAction)
            }
        }
    ]
}
