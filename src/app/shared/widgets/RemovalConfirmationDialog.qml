import QtQuick
import Orvik

// Asks before an entry leaves a list ("My list", continue watching): `ask(title, message)` opens it
// and `answered(confirmed)` follows once: true for Delete, false for Cancel (focused first), Back or a
// tap outside. The key that opened it does not answer it. `confirmLabel` names the confirming button.
ThemedDialog {
    id: dialog
    objectName: "removalConfirmationDialog"

    property string message: ""
    property string confirmLabel: AppTexts.l10n.deleteLabel
    property bool confirmEnabled: true
    // A confirmation that removes nothing (a download) takes the plain filled button.
    property string confirmVariant: "dialogDestructive"
    property bool confirmedChoice: false
    signal answered(bool confirmed)

    function ask(title, message) {
        dialog.title = title
        dialog.message = message
        confirmedChoice = false
        open()
    }

    onOpened: cancelButton.forceActiveFocus()
    onClosed: answered(confirmedChoice)

    StyledText {
        width: parent.width
        text: dialog.message
        textStyle: DeriroDedavorText.bodyMedium
        wrapMode: Text.WordWrap
    }

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "removalCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            focus: true
            KeyNavigation.right: confirmButton
            onClicked: dialog.close()
        },
        ThemedButton {
            id: confirmButton
            objectName: "removalConfirm"
            KeyNavigation.left: cancelButton
            variant: dialog.confirmVariant
            text: dialog.confirmLabel
            enabled: dialog.confirmEnabled
            onClicked: { dialog.confirmedChoice = true; dialog.close() }
        }
    ]
}
