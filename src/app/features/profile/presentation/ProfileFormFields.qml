import QtQuick
import Orvik

// What the add-profile dialog and the first-profile form ask: an avatar (the preview opens the picker),
// a name and an optional PIN of four to six digits.
Column {
    id: form

    property string avatarId
    property alias name: nameField.text
    property alias pin: pinField.text
    property string fieldPrefix: "dialog"
    property string nameHint
    property bool pinHidden: true
    // Where Down leads from the PIN field.
    property Item afterPin
    readonly property Item pinFieldItem: pinField

    signal avatarPickRequested()
    signal nameSubmitted()
    signal pinSubmitted()

    function focusName() { nameField.forceActiveFocus() }
    function focusPin() { pinField.forceActiveFocus() }

    spacing: 16

    ProfileFocusable {
        id: preview
        objectName: form.fieldPrefix + "_avatar"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 80
        height: 80
        arrowKeysMoveFocus: true
        Accessible.name: AppTexts.l10n.profileEditAvatar
        onActivated: form.avatarPickRequested()

        AvatarWidget {
            avatarId: form.avatarId
            name: nameField.text
            size: 80
        }
        AvatarEditOverlay { avatarSize: 80 }
    }

    StyledText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: AppTexts.l10n.profileEditAvatar
        textStyle: AppTextStyles.bodySmall
        color: AppColors.textSecondary
    }

    ProfileTextField {
        id: nameField
        objectName: form.fieldPrefix + "_name"
        width: parent.width
        label: AppTexts.l10n.profileNameLabel
        placeholder: form.nameHint
        leadingIcon: AppIcons.user
        KeyNavigation.up: preview
        KeyNavigation.down: pinField
        onSubmitted: form.nameSubmitted()
    }

    ProfileTextField {
        id: pinField
        objectName: form.fieldPrefix + "_pin"
        width: parent.width
        label: AppTexts.l10n.profilePinLabel
        leadingIcon: AppIcons.lock
        masked: form.pinHidden
        revealable: true
        maximumLength: 6
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        inputMethodHints: Qt.ImhDigitsOnly
        KeyNavigation.up: nameField
        KeyNavigation.down: form.afterPin
        onSubmitted: form.pinSubmitted()
        onRevealToggled: form.pinHidden = !form.pinHidden
    }
}
