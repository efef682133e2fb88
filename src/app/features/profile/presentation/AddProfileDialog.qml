import QtQuick
import QtQuick.Controls.Basic
import Orvik

// "Create profile": avatar, name and optional PIN; it closes once the profile has been created and
// entered, and stays open with what was typed otherwise.
ProfileDialogFrame {
    id: dialog

    required property ProfileSelectorController controller

    objectName: "add-profile-dialog"
    title: AppTexts.l10n.profileCreate

    onOpened: form.focusName()

    Connections {
        target: dialog.controller
        function onPinRejected() { if (dialog.opened) form.focusPin() }
        function onCreationFinished(created) { if (created && dialog.opened) dialog.close() }
    }

    ProfileFormFields {
        id: form
        width: parent.width
        fieldPrefix: "dialog"
        afterPin: create
        onAvatarPickRequested: picker.openFor(form.avatarId)
    }

    Row {
        anchors.right: parent.right
        spacing: 12

        ThemedButton {
            id: cancel
            objectName: "dialog_cancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.profileCancel
            KeyNavigation.right: create
            KeyNavigation.up: form.pinFieldItem
            onClicked: dialog.close()
        }
        ThemedButton {
            id: create
            objectName: "dialog_create"
            variant: "filled"
            text: AppTexts.l10n.profileCreate
            KeyNavigation.left: cancel
            KeyNavigation.up: form.pinFieldItem
            onClicked: dialog.controller.submitProfile(form.name, form.avatarId, form.pin)
        }
    }

    AvatarPickerScreen {
        id: picker
        onPicked: (presetId) => form.avatarId = presetId
    }
}
