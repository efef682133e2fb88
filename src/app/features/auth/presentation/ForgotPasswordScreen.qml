import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Asks the backend for a password reset e-mail for the address carried over from the sign-in or
// registration form; once sent, a confirmation takes the form's place and only going back is left.
AccountPage {
    id: screen
    objectName: "forgotPasswordScreen"

    property string initialEmail: ""
    // The navigator the screen was pushed on, if any.
    readonly property var stack: StackView.view

    function submit() {
        if (controller.sending || controller.sent || !emailField.validate())
            return
        controller.submit(emailField.text)
    }

    function navigateBack() {
        if (stack)
            stack.pop()
    }

    // Enter anywhere on the form sends, as long as nothing was sent yet; the key goes on to whoever
    // else wants it.
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !controller.sent)
            screen.submit()
        event.accepted = false
    }
    Keys.onEscapePressed: navigateBack()
    Keys.onBackPressed: navigateBack()
    StackView.onActivated: sendButton.forceActiveFocus()

    ForgotPasswordController {
        id: controller
        onFailed: message => AppSnackBar.error(message, 3000, "")
        onSentChanged: if (sent) backToLogin.forceActiveFocus()
    }

    AccountBackButton {
        objectName: "forgotPasswordBack"
        x: 12
        y: 12
        z: 1
        onBack: screen.navigateBack()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.topMargin: 64
        contentHeight: Math.max(height, content.height + 48)
        clip: true

        Item {
            id: content
            width: Math.min(480, scroller.width - 32)
            height: controller.sent ? successView.height : formView.height
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (scroller.height - height) / 2)

            Column {
                id: formView
                visible: !controller.sent
                width: parent.width
                spacing: 16

                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.forgotPasswordTitle
                    textStyle: AppTextStyles.h1
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.Heading
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.forgotPasswordExplanation
                    textStyle: AppTextStyles.bodyLarge
                    color: AppColors.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                AccountEmailField {
                    id: emailField
                    objectName: "forgotPasswordEmail"
                    width: parent.width
                    text: screen.initialEmail
                    onSubmitted: screen.submit()
                }
                AccountButton {
                    id: sendButton
                    objectName: "forgotPasswordSend"
                    width: parent.width
                    enabled: !controller.sending
                    text: controller.sending ? "" : AppTexts.l10n.forgotPasswordSend
                    onClicked: screen.submit()
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        running: controller.sending
                        visible: controller.sending
                    }
                }
            }

            Column {
                id: successView
                objectName: "forgotPasswordSent"
                visible: controller.sent
                width: parent.width
                spacing: 16

                AppIconGlyph {
                    codePoint: AppIcons.envelopeSimple
                    size: 64
                    color: AppColors.accent
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.forgotPasswordSentTitle
                    textStyle: AppTextStyles.h1
                    horizontalAlignment: Text.AlignHCenter
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.forgotPasswordSentMessage(emailField.text.trim())
                    textStyle: AppTextStyles.bodyLarge
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.forgotPasswordSpamNote
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                AccountButton {
                    id: backToLogin
                    objectName: "forgotPasswordBackToLogin"
                    width: parent.width
                    variant: "outlined"
                    text: AppTexts.l10n.forgotPasswordBackToLogin
                    onClicked: screen.navigateBack()
                }
            }
        }
    }
}
