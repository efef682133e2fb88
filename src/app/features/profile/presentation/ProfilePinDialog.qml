import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The PIN entry of one request: title, message and a masked field of the PIN's length, checked as soon
// as it is full or on Enter (Enter on an empty field is no try). A wrong PIN empties the field and says so; after
// too many, the field takes nothing until the wait shown under it has passed. Closing the dialog refuses.
ThemedDialog {
    id: dialog

    required property ProfilePinRequest request

    objectName: "profile-pin-dialog"
    title: request.title

    onOpened: field.forceActiveFocus()
    onClosed: {
        request.dismiss()
        dialog.destroy()
    }
    // A dialog taken down with the window still answers its request.
    Component.onDestruction: request.dismiss()

    Connections {
        target: dialog.request
        function onRejected() {
            field.clear()
            messages.show("error", AppTexts.l10n.profilePinIncorrect, 1000)
        }
        function onFinished(confirmed) { if (dialog.opened) dialog.close() }
    }

    Column {
        width: parent.width
        spacing: 16

        StyledText {
            width: parent.width
            text: dialog.request.message
            textStyle: DeriroDedavorText.bodyMedium
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }

        TvImeTextField {
            id: field
            objectName: "profile-pin-input"
            width: parent.width
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: 24
            font.letterSpacing: 8
            echoMode: TextInput.Password
            passwordCharacter: "•"
            readOnly: dialog.request.blocked
            maximumLength: dialog.request.expectedLength
            inputMethodHints: dialog.request.numeric ? Qt.ImhDigitsOnly : Qt.ImhNone
            validator: RegularExpressionValidator { regularExpression: dialog.request.numeric ? /[0-9]*/ : /.*/ }
            Accessible.name: dialog.title
            onTextEdited: dialog.request.textEdited(text)
            onAccepted: dialog.request.submit(text)
            background: Rectangle {
                implicitHeight: 52
                color: "transparent"
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: field.activeFocus ? 2 : 1
                    color: field.activeFocus ? AppColors.accent : AppColors.border
                }
            }
        }

        StyledText {
            objectName: "profile-pin-wait"
            width: parent.width
            visible: dialog.request.blocked
            text: AppTexts.l10n.profilePinWait(dialog.request.blockedSeconds)
            textStyle: DeriroDedavorText.bodyMedium
            color: AppColors.error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        // The dialog's own messages: the window's snack bar lies under the dialog's backdrop.
        Item {
            width: parent.width
            height: 64
            SnackBarHost {
                id: messages
                objectName: "profile-pin-messages"
            }
        }
    }
}
