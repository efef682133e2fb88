import QtQuick
import QtQuick.Controls.Basic
import Orvik

// "Create profile": avatar, name and optional PIN; it closes once the profile has been created and
// entered, and stays open with what was typed otherwise. Return in the name or the PIN creates.
ThemedDialog {
    id: dialog

    required property ProfileSelectorController controller

    objectName: "add-profile-dialog"
    title: AppTexts.l10n.profileCreate

    onOpened: form.focusName()
    function submit() { dialog.controller.submitProfile(form.name, form.avatarId, form.pin) }

    Connections {
        target: dialog.controller
        function onPinRejected() { if (dialog.opened) form.focusPin() }
        function onNameRejected() { if (dialog.opened) form.focusName() }
        function onErrorMessage(text) { if (dialog.opened) messages.error(text) }
        function onCreationFinished(created) { if (created && dialog.opened) dialog.close() }
    }

    Column {
        width: parent.width
        spacing: 8

        ProfileFormFields {
            id: form
            width: parent.width
            fieldPrefix: "dialog"
            afterPin: create
            onAvatarPickRequested: picker.openFor(form.avatarId)
            // Return in either field creates, as the Create button does.
            onNameSubmitted: dialog.submit()
            onPinSubmitted: dialog.submit()
        }

        // The dialog's own messages: the window's snack bar lies under the dialog's backdrop.
        Item {
            width: parent.width
            height: 64
            SnackBarHost {
                id: messages
                objectName: "add-profile-messages"
            }
        }
    }

    actions: [
        ThemedButton {
            id: cancel
            objectName: "dialog_cancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.profileCancel
            KeyNavigation.right: create
            KeyNavigation.up: form.pinFieldItem
            onClicked: dialog.close()
        },
        ThemedButton {
            id: create
            objectName: "dialog_create"
            variant: "filled"
            text: AppTexts.l10n.profileCreate
            KeyNavigation.left: cancel
            KeyNavigation.up: form.pinFieldItem
            onClicked: dialog.submit()
        }
    ]

    AvatarPickerScreen {
        id: picker
        onPicked: (presetId) => form.avatarId = presetId
    }
}
