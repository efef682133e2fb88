import QtQuick
import Orvik

// "Forgot password?": opens the password reset screen with the address typed so far, as typed.
AccountLinkButton {
    id: link

    // Returns the e-mail to carry over.
    property var emailGetter: function() { return "" }
    // The navigator to open the reset screen on.
    property var stack: null

    text: AppTexts.l10n.passwordResetLink
    fontSize: Responsive.isTV ? 16 : 12
    onClicked: stack.push(Qt.resolvedUrl("ForgotPasswordScreen.qml"), { initialEmail: link.emailGetter() })
}
