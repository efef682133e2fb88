import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The screen a signed-out user meets: sign-in with e-mail and password, with Google, and on a TV with a
// code approved on a phone; links to registration and password reset. A window at least 1024 wide (the
// desktop form) has two columns, a narrower one a single column.
AccountPage {
    id: screen
    objectName: "loginScreen"

    // The sign-in state holder; the navigator of the signed-out branch.
    property var auth: null
    readonly property var stack: StackView.view
    // Set by the offline mode when it exists: the single column then warns that a first use needs a
    // connection.
    property bool offline: false
    property bool deviceLoginUnavailable: false
    readonly property bool twoColumns: Responsive.isDesktop
    readonly property bool loading: auth !== null && auth.loading
    readonly property bool offersDeviceLogin: twoColumns && !deviceLoginUnavailable && Responsive.isTV

    function handleLogin() {
        const emailFine = emailField.validate()
        const passwordFine = passwordField.validate()
        if (!emailFine || !passwordFine || loading)
            return
        auth.submitLogin(emailField.text.trim(), passwordField.text)
    }

    // The wide form starts in the e-mail field.
    Component.onCompleted: if (twoColumns) emailField.forceActiveFocus()
    StackView.onActivated: if (twoColumns && !form.activeFocus) emailField.forceActiveFocus()

    AuthScreenReaction {
        auth: screen.auth
        isCurrentPage: screen.stack === null || screen.stack.currentItem === screen
        onShowError: message => Qt.callLater(() => AppSnackBar.error(message, 4000, ""))
        onLeave: Qt.callLater(() => { if (screen.stack) screen.stack.pop(null) })
    }

    Item {
        anchors.fill: parent
        visible: screen.twoColumns

        Flickable {
            id: leftPane
            width: parent.width / 2
            height: parent.height
            contentHeight: Math.max(height, leftColumn.height + 48)
            clip: true

            Column {
                id: leftColumn
                width: Math.min(leftPane.width - 48, 520)
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(24, (leftPane.height - height) / 2)
                spacing: 16

                AccountBrandMark {
                    size: screen.offersDeviceLogin ? 126 : 252
                    anchors.horizontalCenter: parent.horizontalCenter
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.loginWelcomeTitle
                    textStyle: AppTextStyles.h1
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.Heading
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.loginSubtitle
                    textStyle: AppTextStyles.bodyLarge
                    color: AppColors.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                Loader {
                    active: screen.offersDeviceLogin
                    width: Math.min(parent.width, 440)
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: DeviceLoginCard {
                        auth: screen.auth
                        onUnavailable: screen.deviceLoginUnavailable = true
                    }
                }
                AppVersionLabel { width: parent.width }
            }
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
        visible: !screen.twoColumns
        contentHeight: narrowColumn.height + 48
        clip: true

        Column {
            id: narrowColumn
            width: Math.min(400, singleColumn.width - 32)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 24
            spacing: 16

            Rectangle {
                visible: screen.offline
                width: parent.width
                height: bannerText.implicitHeight + 24
                radius: 8
                color: "#4D3A12"
                border.color: "#E0A030"
                StyledText {
                    id: bannerText
                    anchors.centerIn: parent
                    width: parent.width - 24
                    text: AppTexts.l10n.loginOfflineBanner
                    textStyle: AppTextStyles.bodyMedium
                    color: "#FFD591"
                    wrapMode: Text.WordWrap
                }
            }
            AccountBrandMark {
                size: 162
                anchors.horizontalCenter: parent.horizontalCenter
            }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.loginWelcomeTitle
                textStyle: AppTextStyles.h2
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.loginSubtitle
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

    // One form for both layouts, so a resize keeps what was typed.
    AccountCard {
        id: form
        objectName: "loginForm"
        parent: screen.twoColumns ? wideSlot : narrowSlot
        width: parent ? parent.width : 0

        AccountEmailField {
            id: emailField
            objectName: "loginEmail"
            width: parent.width
            onSubmitted: passwordField.forceActiveFocus(Qt.TabFocusReason)
        }
        AccountTextField {
            id: passwordField
            objectName: "loginPassword"
            width: parent.width
            label: AppTexts.l10n.accountPasswordLabel
            hint: AppTexts.l10n.loginPasswordHint
            iconCodePoint: AppIcons.lock
            secret: true
            validator: text => AccountFormValidator.signInPassword(text)
            onSubmitted: screen.handleLogin()
        }
        Item {
            width: parent.width
            height: resetLink.implicitHeight
            PasswordResetLink {
                id: resetLink
                objectName: "passwordResetLink"
                anchors.right: parent.right
                stack: screen.stack
                emailGetter: () => emailField.text
            }
        }
        Item {
            width: parent.width
            height: 48
            BusyIndicator {
                objectName: "loginProgress"
                anchors.centerIn: parent
                running: screen.loading
                visible: screen.loading
            }
            AccountButton {
                objectName: "loginButton"
                anchors.fill: parent
                visible: !screen.loading
                text: AppTexts.l10n.loginButton
                onClicked: screen.handleLogin()
            }
        }
        GoogleSignInButton {
            objectName: "googleSignInButton"
            width: parent.width
            label: AppTexts.l10n.loginGoogleButton
            enabled: !screen.loading
            onClicked: screen.auth.startGoogleSignIn()
        }
        AccountPromptLine {
            width: parent.width
            prompt: AppTexts.l10n.loginNoAccountPrompt
            link: AppTexts.l10n.loginSignUpLink
            linkObjectName: "signUpLink"
            onActivated: screen.stack.push(Qt.resolvedUrl("RegisterScreen.qml"), { auth: screen.auth })
        }
    }
}
