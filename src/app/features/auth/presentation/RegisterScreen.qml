import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Creates an account with an e-mail address and a password (or signs in with Google). Until the first
// submission the form does not validate as the user types; from then on every edited field does. Once
// signed in, whatever produced it, the screen says so and closes.
AccountPage {
    id: screen
    objectName: "registerScreen"

    property var auth: null
    // The navigator the screen was pushed on, if any.
    readonly property var stack: StackView.view
    property bool submitted: false
    readonly property bool loading: auth !== null && auth.loading
    // From the space the page is given, not from the device type.
    readonly property bool twoColumns: width > height && width > 800

    function handleRegister() {
        submitted = true
        const results = [emailField.validate(), passwordField.validate(), confirmField.validate()]
        if (results.includes(false)) {
            AppSnackBar.error(AppTexts.l10n.registerInvalidForm, 3000, "")
            return
        }
        if (!loading)
            auth.submitRegistration(emailField.text.trim(), passwordField.text)
    }

    function navigateBack() {
        if (stack)
            stack.pop()
    }

    StackView.onActivated: emailField.forceActiveFocus()
    Keys.onEscapePressed: navigateBack()
    Keys.onBackPressed: navigateBack()

    AuthScreenReaction {
        auth: screen.auth
        leavesOncePerSignIn: false
        onShowError: message => Qt.callLater(() => AppSnackBar.error(message, 4000, ""))
        // The snack bar belongs to the window, so it stays while the signed-in branch replaces this one.
        onLeave: {
            AppSnackBar.success(AppTexts.l10n.registerAccountCreated, 3000)
            Qt.callLater(screen.navigateBack)
        }
    }

    AccountBackButton {
        objectName: "registerBack"
        x: 12
        y: 12
        z: 1
        onBack: screen.navigateBack()
    }

    Item {
        anchors.fill: parent
        visible: screen.twoColumns

        Column {
            width: Math.min(parent.width / 2 - 48, 520)
            x: (parent.width / 2 - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            AccountBrandMark { size: 252; anchors.horizontalCenter: parent.horizontalCenter }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.registerTitle
                textStyle: AppTextStyles.h1
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.registerSubtitle
                textStyle: AppTextStyles.bodyLarge
                color: AppColors.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            AppVersionLabel { width: parent.width }
        }

        Flickable {
            id: rightPane
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height
            contentHeight: Math.max(height, wideSlot.height + 48)
            clip: true

            Item {
                id: wideSlot
                width: Math.min(440, rightPane.width - 48)
                height: form.implicitHeight
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(24, (rightPane.height - height) / 2)
            }
        }
    }

    Flickable {
        id: singleColumn
        anchors.fill: parent
        anchors.topMargin: 64
        visible: !screen.twoColumns
        contentHeight: narrowColumn.height + 48
        clip: true

        Column {
            id: narrowColumn
            width: Math.min(400, singleColumn.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            AccountBrandMark { size: 162; anchors.horizontalCenter: parent.horizontalCenter }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.registerTitle
                textStyle: AppTextStyles.h2
                horizontalAlignment: Text.AlignHCenter
            }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.registerSubtitle
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item {
                id: narrowSlot
                width: parent.width
                height: form.implicitHeight
            }
            AppVersionLabel { width: parent.width }
        }
    }

    AccountCard {
        id: form
        objectName: "registerForm"
        parent: screen.twoColumns ? wideSlot : narrowSlot
        width: parent ? parent.width : 0

        AccountEmailField {
            id: emailField
            objectName: "registerEmail"
            width: parent.width
            validatesWhileTyping: screen.submitted
            onSubmitted: passwordField.forceActiveFocus(Qt.TabFocusReason)
        }
        AccountTextField {
            id: passwordField
            objectName: "registerPassword"
            width: parent.width
            label: AppTexts.l10n.accountPasswordLabel
            guidance: AppTexts.l10n.registerPasswordRules
            iconCodePoint: AppIcons.lock
            secret: true
            validator: text => AccountFormValidator.newPassword(text)
            validatesWhileTyping: screen.submitted
            onSubmitted: confirmField.forceActiveFocus(Qt.TabFocusReason)
        }
        AccountTextField {
            id: confirmField
            objectName: "registerConfirmPassword"
            width: parent.width
            label: AppTexts.l10n.registerConfirmLabel
            hint: AppTexts.l10n.registerConfirmHint
            iconCodePoint: AppIcons.lock
            secret: true
            validator: text => AccountFormValidator.confirmation(text, passwordField.text)
            validatesWhileTyping: screen.submitted
            onSubmitted: screen.handleRegister()
        }
        Item {
            width: parent.width
            height: resetLink.implicitHeight
            PasswordResetLink {
                id: resetLink
                anchors.right: parent.right
                stack: screen.stack
                emailGetter: () => emailField.text
            }
        }
        Item {
            width: parent.width
            height: 48
            BusyIndicator {
                anchors.centerIn: parent
                running: screen.loading
                visible: screen.loading
            }
            AccountButton {
                objectName: "registerButton"
                anchors.fill: parent
                visible: !screen.loading
                text: AppTexts.l10n.registerButton
                onClicked: screen.handleRegister()
            }
        }
        GoogleSignInButton {
            width: parent.width
            label: AppTexts.l10n.registerGoogleButton
            enabled: !screen.loading
            onClicked: screen.auth.startGoogleSignIn()
        }
        AccountPromptLine {
            width: parent.width
            prompt: AppTexts.l10n.registerHaveAccountPrompt
            link: AppTexts.l10n.registerLoginLink
            onActivated: screen.navigateBack()
        }
    }
}
