import QtQuick
import QtQuick.Controls.Basic
import Orvik

// "Edit profile": name, avatar and PIN of one profile, and its deletion. It closes after a save or a
// deletion; the back button leaves without saving.
FocusScope {
    id: screen

    property var profileId

    signal closeRequested()

    objectName: "profile-edit"

    ProfileEditController {
        id: controller
        profileId: screen.profileId
        onProfileChanged: {
            name.text = storedName
            pin.text = ""
        }
        onPinFieldCleared: pin.text = ""
        onPinFocusRequested: pin.input.forceActiveFocus()
        onErrorMessage: (text) => AppSnackBar.error(text)
        onSuccessMessage: (text) => AppSnackBar.success(text)
        onPinRemovalConfirmationRequested: removePinDialog.open()
        onDeletionFinished: deleteDialog.close()
        onCloseRequested: screen.closeRequested()
    }

    property bool pinHidden: true

    Rectangle {
        anchors.fill: parent
        color: AppColors.background
    }

    ProfileFocusable {
        id: back
        objectName: "profile-edit-back"
        x: 24
        y: 24
        width: 44
        height: 44
        borderRadius: 22
        Accessible.name: AppTexts.l10n.profileCancel
        KeyNavigation.down: avatarTile
        onActivated: screen.closeRequested()
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: AppIcons.arrowLeft
            size: 24
            color: AppColors.textPrimary
        }
    }

    StyledText {
        anchors.left: back.right
        anchors.leftMargin: 16
        anchors.verticalCenter: back.verticalCenter
        text: AppTexts.l10n.profileEditTitle
        textStyle: AppTextStyles.h2
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 88
        contentHeight: form.implicitHeight + 64
        clip: true

        Column {
            id: form
            width: Math.min(400, parent.width - 48)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16
            spacing: 18

            ProfileFocusable {
                id: avatarTile
                objectName: "profile-edit-avatar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                height: 160
                borderRadius: AvatarRules.cornerRadius(160)
                Accessible.name: AppTexts.l10n.profileEditAvatar
                ToolTip.text: AppTexts.l10n.profileEditAvatar
                ToolTip.visible: avatarHover.hovered
                KeyNavigation.down: name
                KeyNavigation.up: back
                onActivated: picker.openFor(controller.selectedAvatar)
                HoverHandler { id: avatarHover }

                AvatarWidget {
                    avatarId: controller.selectedAvatar
                    name: name.text
                    size: 160
                }
                AvatarEditOverlay { avatarSize: 160 }
            }

            ProfileTextField {
                id: name
                objectName: "profile_edit_name"
                width: parent.width
                label: AppTexts.l10n.profileNameLabel
                leadingIcon: AppIcons.user
                focus: Responsive.isTV
                KeyNavigation.up: avatarTile
                KeyNavigation.down: pin
                onSubmitted: pin.input.forceActiveFocus()
            }

            ProfileTextField {
                id: pin
                objectName: "profile_edit_pin"
                width: parent.width
                label: AppTexts.l10n.profilePinLabel
                leadingIcon: AppIcons.lock
                masked: screen.pinHidden
                revealable: true
                maximumLength: controller.pinMaxLength
                inputMethodHints: Qt.ImhDigitsOnly
                errorText: controller.pinError ? AppTexts.l10n.profilePinRule : ""
                KeyNavigation.up: name
                KeyNavigation.down: save
                onEdited: (text) => controller.pinEdited(text)
                onSubmitted: controller.save(name.text, pin.text)
                onRevealToggled: screen.pinHidden = !screen.pinHidden
            }

            StyledText {
                width: parent.width
                visible: controller.pinActionsShown && !controller.connected
                text: AppTexts.l10n.profilePinRemovalNote
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textTertiary
                wrapMode: Text.WordWrap
            }

            ThemedButton {
                id: save
                objectName: "profile_edit_save_action"
                width: parent.width
                text: AppTexts.l10n.profileSave
                KeyNavigation.up: pin
                KeyNavigation.down: controller.pinActionsShown ? removePin : deleteProfile
                onClicked: controller.save(name.text, pin.text)
            }

            ThemedButton {
                id: removePin
                objectName: "profile-edit-remove-pin"
                width: parent.width
                visible: controller.pinActionsShown
                enabled: controller.connected
                variant: "outlined"
                text: AppTexts.l10n.profileRemovePin
                textColor: AppColors.destructiveText
                KeyNavigation.up: save
                KeyNavigation.down: deleteProfile
                onClicked: controller.requestPinRemoval()
            }

            ThemedButton {
                id: deleteProfile
                objectName: "profile-edit-delete"
                width: parent.width
                variant: "dialogDestructiveText"
                text: AppTexts.l10n.profileDelete
                KeyNavigation.up: controller.pinActionsShown ? removePin : save
                onClicked: deleteDialog.open()
            }
        }
    }

    AvatarPickerScreen {
        id: picker
        onPicked: (presetId) => controller.selectedAvatar = presetId
    }

    ProfileConfirmDialog {
        id: removePinDialog
        objectName: "remove-pin-dialog"
        backdropSource: screen
        confirmName: "remove_pin"
        title: AppTexts.l10n.profileRemovePinTitle
        text: AppTexts.l10n.profileRemovePinText
        confirmText: AppTexts.l10n.profileDeleteAction
        onConfirmed: {
            close()
            controller.removePin()
        }
    }

    ProfileConfirmDialog {
        id: deleteDialog
        objectName: "delete-profile-dialog"
        backdropSource: screen
        confirmName: "delete_profile"
        title: AppTexts.l10n.profileDelete
        text: AppTexts.l10n.profileDeleteQuestion(controller.storedName)
        confirmText: AppTexts.l10n.profileDeleteAction
        busy: controller.deleting
        onConfirmed: controller.deleteProfile()
    }

    Component.onCompleted: if (!Responsive.isTV) back.forceActiveFocus()
}
