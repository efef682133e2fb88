import QtQuick
import Orvik

// The first profile of an account, created in place: the same fields as the dialog, a full-width
// "Create profile" button and a way to fetch profiles that exist already.
Column {
    id: creator

    required property ProfileSelectorController controller

    objectName: "inline-profile-creator"
    width: 400
    spacing: 20

    Component.onCompleted: Qt.callLater(form.focusName)

    Connections {
        target: creator.controller
        function onPinRejected() { form.focusPin() }
        function onNameRejected() { form.focusName() }
    }

    StyledText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: AppTexts.l10n.profileFirstTitle
        textStyle: AppTextStyles.h2
    }

    ProfileFormFields {
        id: form
        width: parent.width
        fieldPrefix: "inline"
        nameHint: AppTexts.l10n.profileNameHint
        afterPin: createButton
        onAvatarPickRequested: picker.openFor(form.avatarId)
        onNameSubmitted: form.focusPin()
        onPinSubmitted: submit()
        function submit() { creator.controller.submitProfile(form.name, form.avatarId, form.pin) }
    }

    ProfileFocusable {
        id: createButton
        objectName: "inline_create"
        width: parent.width
        height: 52
        focusScale: 1.02
        borderRadius: AppTheme.cornerRadius
        Accessible.name: AppTexts.l10n.profileCreate
        onActivated: form.submit()

        Rectangle {
            anchors.fill: parent
            radius: AppTheme.cornerRadius
            color: AppColors.actionPrimary
            StyledText {
                anchors.centerIn: parent
                text: AppTexts.l10n.profileCreate
                textStyle: AppTextStyles.button
                color: "white"
            }
        }
    }

    ThemedButton {
        objectName: "inline_sync"
        anchors.horizontalCenter: parent.horizontalCenter
        variant: "text"
        text: AppTexts.l10n.profileSyncExisting
        onClicked: creator.controller.reloadProfiles()
    }

    AvatarPickerScreen {
        id: picker
        onPicked: (presetId) => form.avatarId = presetId
    }
}
