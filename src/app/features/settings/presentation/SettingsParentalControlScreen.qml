import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Parental control of the active profile: its dedicated PIN and which areas ask for a PIN. Changing or
// removing the PIN asks for the PIN in force first. The list stands behind the settings lock; the back
// button stays usable.
FocusScope {
    id: screen
    objectName: "parentalControlSettingsScreen"

    signal closeRequested()

    Keys.onEscapePressed: closeRequested()
    Keys.onBackPressed: closeRequested()
    // A pushed page is given no focus of its own: it takes it once it is in place.
    Component.onCompleted: Qt.callLater(() => screen.forceActiveFocus())

    ParentalControlSettingsController {
        id: parental
        onNotice: (kind, text) => snackBars.show(kind, text)
        onPinRefused: (text) => pinDialog.errorText = text
        onChanged: if (pinDialog.opened && !busy && pinDialog.submitted) pinDialog.close()
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.background
    }

    Row {
        id: appBar
        x: Responsive.safePadding
        y: 16
        spacing: 12
        AppBackButton {
            id: back
            objectName: "parental.back"
            action: () => screen.closeRequested()
            KeyNavigation.down: gate
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.settingsParentalTitle
            color: AppColors.textPrimary
            font.pixelSize: 26
            font.weight: Font.Bold
        }
    }

    ParentalControlScopeGate {
        id: gate
        anchors.fill: parent
        anchors.topMargin: appBar.y + appBar.height + 16
        focus: true
        scopes: [0]
        content: Component {
            Flickable {
                id: flick
                focus: true
                // The page opens on its PIN button.
                onActiveFocusChanged: if (activeFocus) primaryButton.forceActiveFocus()
                contentHeight: list.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Keys.onUpPressed: (event) => {
                    const previous = screen.Window.activeFocusItem ? screen.Window.activeFocusItem.nextItemInFocusChain(false) : null
                    if (previous && previous !== back)
                        previous.forceActiveFocus()
                    else
                        back.forceActiveFocus()
                }
                Keys.onDownPressed: (event) => {
                    const next = screen.Window.activeFocusItem ? screen.Window.activeFocusItem.nextItemInFocusChain(true) : null
                    if (next && next !== back)
                        next.forceActiveFocus()
                }

                Column {
                    id: list
                    width: Math.min(720, flick.width - 2 * Responsive.safePadding)
                    x: (flick.width - width) / 2
                    spacing: 16

                    StyledText {
                        width: parent.width
                        text: AppTexts.l10n.settingsParentalIntro
                        color: AppColors.textSecondary
                        font.pixelSize: 15
                        wrapMode: Text.WordWrap
                    }
                    SettingsSection {
                        bottomPadding: 0
                        SettingsTile {
                            objectName: "parental.profile"
                            title: AppTexts.l10n.settingsParentalCurrentProfile
                            subtitle: parental.profileName
                            icon: AppIcons.userCircle
                        }
                    }
                    SettingsSection {
                        title: AppTexts.l10n.settingsParentalPinCard
                        bottomPadding: 0
                        Column {
                            width: parent.width
                            padding: 16
                            spacing: 14
                            StyledText {
                                objectName: "parental.pinState"
                                width: parent.width - 32
                                text: parental.dedicatedPinSet ? AppTexts.l10n.settingsParentalPinDedicated
                                    : parental.profilePinSet ? AppTexts.l10n.settingsParentalPinFromProfile
                                    : AppTexts.l10n.settingsParentalPinNone
                                color: AppColors.textSecondary
                                font.pixelSize: 14
                                wrapMode: Text.WordWrap
                            }
                            Row {
                                spacing: 12
                                ThemedButton {
                                    id: removeButton
                                    objectName: "parental.removePin"
                                    visible: parental.dedicatedPinSet
                                    KeyNavigation.right: primaryButton
                                    variant: "outlined"
                                    text: AppTexts.l10n.settingsParentalRemovePin
                                    onClicked: pinDialog.ask("remove")
                                }
                                ThemedButton {
                                    id: primaryButton
                                    objectName: "parental_pin_primary_action"
                                    KeyNavigation.left: removeButton.visible ? removeButton : null
                                    enabled: parental.hasProfile && parental.pinsKnown && !parental.busy
                                    text: parental.dedicatedPinSet ? AppTexts.l10n.settingsParentalChangePin : AppTexts.l10n.settingsParentalSetPin
                                    onClicked: pinDialog.ask("save")
                                }
                            }
                        }
                    }
                    SettingsSection {
                        visible: parental.effectivePinAvailable
                        bottomPadding: 0
                        Repeater {
                            model: [
                                { title: AppTexts.l10n.settingsParentalLockSettings, subtitle: AppTexts.l10n.settingsParentalLockSettingsSubtitle },
                                { title: AppTexts.l10n.settingsParentalLockSources, subtitle: AppTexts.l10n.settingsParentalLockSourcesSubtitle },
                                { title: AppTexts.l10n.settingsParentalLockSensitive, subtitle: AppTexts.l10n.settingsParentalLockSensitiveSubtitle },
                                { title: AppTexts.l10n.settingsParentalLockEdit, subtitle: AppTexts.l10n.settingsParentalLockEditSubtitle }
                            ]
                            SettingsToggle {
                                required property var modelData
                                required property int index
                                objectName: "parental.lock." + index
                                title: modelData.title
                                description: modelData.subtitle
                                checked: parental.locks[index] === true
                                onToggled: (value) => parental.setScope(index, value)
                            }
                        }
                    }
                }
            }
        }
    }

    // One dialog for both changes: it asks for the PIN in force when there is one, then, to save, for
    // the new PIN. Nothing typed is ever shown in clear unless the user asks.
    ThemedDialog {
        id: pinDialog
        objectName: "parental.pinDialog"
        property string mode: "save"
        property string errorText: ""
        property bool submitted: false
        readonly property bool asksCurrent: parental.effectivePinAvailable

        function ask(newMode) {
            mode = newMode
            errorText = ""
            submitted = false
            currentField.text = ""
            newField.text = ""
            open()
        }
        function submit() {
            errorText = ""
            submitted = true
            if (mode === "save")
                parental.saveDedicatedPin(currentField.text, newField.text)
            else
                parental.removeDedicatedPin(currentField.text)
        }
        onErrorTextChanged: if (errorText.length > 0) submitted = false

        title: mode === "remove" ? AppTexts.l10n.settingsParentalRemovePinTitle
             : parental.dedicatedPinSet ? AppTexts.l10n.settingsParentalChangePin : AppTexts.l10n.settingsParentalSetPinTitle
        // 440 on a window 640 wide or more, else most of a narrow one.
        width: !parent || parent.width >= 640 ? 440 : parent.width * 0.88
        backdropSource: gate
        onOpened: (asksCurrent ? currentField : newField).forceActiveFocus()
        // The page's buttons take the focus back, on the one that opened the dialog.
        onClosed: gate.forceActiveFocus()

        Column {
            width: parent.width
            spacing: 12
            StyledText {
                width: parent.width
                text: pinDialog.mode === "remove"
                      ? (parental.profilePinSet ? AppTexts.l10n.settingsParentalRemoveWithProfilePin
                                                : AppTexts.l10n.settingsParentalRemoveWithoutProfilePin)
                      : AppTexts.l10n.settingsParentalPinPrompt
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            StyledText {
                width: parent.width
                visible: pinDialog.asksCurrent
                text: AppTexts.l10n.settingsParentalCurrentPinPrompt
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            TvImeTextField {
                id: currentField
                objectName: "parental.currentPin"
                visible: pinDialog.asksCurrent
                width: parent.width
                label: AppTexts.l10n.settingsParentalCurrentPin
                placeholderText: AppTexts.l10n.settingsParentalCurrentPin
                echoMode: TextInput.Password
                passwordCharacter: "•"
                maximumLength: 6
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                onTextEdited: pinDialog.errorText = ""
                onAccepted: pinDialog.mode === "remove" ? pinDialog.submit() : newField.forceActiveFocus()
            }
            TvImeTextField {
                id: newField
                objectName: "parental.newPin"
                visible: pinDialog.mode === "save"
                width: parent.width
                label: AppTexts.l10n.settingsParentalNewPin
                placeholderText: AppTexts.l10n.settingsParentalPinHint
                echoMode: obscure.obscured ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                maximumLength: 6
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                rightPadding: 52
                onTextEdited: pinDialog.errorText = ""
                onAccepted: pinDialog.submit()
                ObscuredTextToggle {
                    id: obscure
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    onToggled: obscured = !obscured
                }
            }
            StyledText {
                objectName: "parental.pinError"
                width: parent.width
                visible: pinDialog.errorText.length > 0
                text: pinDialog.errorText
                color: AppColors.error
                wrapMode: Text.WordWrap
            }
        }
        actions: [
            ThemedButton {
                variant: "dialogSecondary"
                text: AppTexts.l10n.settingsCancel
                onClicked: pinDialog.close()
            },
            ThemedButton {
                objectName: "parental.pinConfirm"
                variant: pinDialog.mode === "remove" ? "dialogDestructive" : "filled"
                text: pinDialog.mode === "remove" ? AppTexts.l10n.settingsParentalDelete : AppTexts.l10n.settingsSave
                enabled: !parental.busy
                onClicked: pinDialog.submit()
            }
        ]
    }

    SnackBarHost { id: snackBars }
}
