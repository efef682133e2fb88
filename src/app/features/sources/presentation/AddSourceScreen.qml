import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The page on which a source enters the system: a link (M3U or Xtream) or the three Xtream fields, the
// pill that says what the input is and whether it answers, an optional name, the rights attestation
// and the primary button; while the source loads, the import's progress replaces the form, and Back (or
// its Cancel button, focused) stops a new source's add. Enter in a field moves to the next control of
// the form; Up and Down move through the form as well. The form stands behind the sources and edit
// locks: while either holds, their card shows in its place.
FocusScope {
    id: screen
    objectName: "addSourceScreen"

    property int playlistId: 0
    property bool isOnboarding: false
    readonly property var stack: StackView.view
    readonly property bool phone: Responsive.usesPhoneLayout
    property alias controller: form

    signal remoteSourceDetected()

    function close() {
        if (stack && stack.depth > 1 && StackView.status === StackView.Active)
            stack.pop()
    }
    function focusChain() {
        const chain = [form.inputMode === "link" ? modeLink : modeCredentials]
        if (form.inputMode === "link")
            chain.push(urlField)
        else
            chain.push(hostField, usernameField, passwordField)
        if (form.showNameField)
            chain.push(nameField)
        if (screen.phone)
            chain.push(phoneFootnote.link)
        if (!form.editMode)
            chain.push(attestation)
        chain.push(primaryAction)
        return chain
    }
    function moveInChain(item, forward) {
        const chain = focusChain()
        const index = chain.indexOf(item)
        if (index < 0) {
            firstField().forceActiveFocus()
            return
        }
        const target = index + (forward ? 1 : -1)
        if (target < 0)
            backButton.forceActiveFocus()
        else if (target < chain.length)
            chain[target].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    function focusedChainItem() {
        const chain = focusChain()
        // Either segment of the mode selector stands at the head of the chain.
        if (modeLink.activeFocus || modeCredentials.activeFocus)
            return chain[0]
        for (let i = 0; i < chain.length; ++i) {
            if (chain[i].activeFocus)
                return chain[i]
        }
        return null
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            const current = focusedChainItem()
            if (current || backButton.activeFocus) {
                event.accepted = true
                if (backButton.activeFocus) {
                    if (event.key === Qt.Key_Down)
                        focusChain()[0].forceActiveFocus()
                } else {
                    moveInChain(current, event.key === Qt.Key_Down)
                }
            }
        } else if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && form.cancellable) {
            event.accepted = true
            form.cancelAdd()
        } else if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !screen.isOnboarding && !form.loading
                   && screen.stack && screen.stack.depth > 1) {
            event.accepted = true
            screen.close()
        }
    }

    AddSourceController {
        id: form
        onboarding: screen.isOnboarding
        playlistId: screen.playlistId
        onErrorMessage: (text) => AppSnackBar.error(text)
        onSuccessMessage: (text) => AppSnackBar.success(text)
        onCloseRequested: screen.close()
        onFormReturned: if (screen.visible) primaryAction.forceActiveFocus()
        onRemoteSourceDetected: screen.remoteSourceDetected()
        onAttestationFlagged: attestation.forceActiveFocus()
        onLinkTextChanged: if (urlField.text !== displayedLinkText) urlField.text = displayedLinkText
        onCredentialsTextChanged: {
            if (hostField.text !== serverText) hostField.text = serverText
            if (usernameField.text !== usernameText) usernameField.text = usernameText
            if (passwordField.text !== passwordText) passwordField.text = passwordText
        }
        onNameTextChanged: if (nameField.text !== nameText) nameField.text = nameText
        // An edited portal opens in credentials mode: the focus follows to its first field.
        onInputModeChanged: Qt.callLater(() => {
            if (!modeLink.activeFocus && !modeCredentials.activeFocus && !form.loading)
                screen.firstField().forceActiveFocus()
        })
    }
    function firstField() { return form.inputMode === "link" ? urlField : hostField }

    Rectangle {
        anchors.fill: parent
        color: "#090A0C"
    }

    function formOpened() {
        firstField().forceActiveFocus()
        form.startRemoteSourceWatch()
    }
    Component.onCompleted: if (lockGate.isOpen) formOpened()
    onVisibleChanged: if (visible && lockGate.isOpen && !form.loading && !activeFocus) firstField().forceActiveFocus()
    // The focus follows the progress: onto its Cancel while a new source loads, back onto the main
    // button when the form returns.
    readonly property bool loading: form.loading
    onLoadingChanged: if (form.loading && form.cancellable) Qt.callLater(() => {
        if (screen.visible && form.loading)
            cancelAddButton.forceActiveFocus()
    })

    // In place of the form while the sources or the edit actions are locked, with a way back.
    ParentalControlScopeGate {
        id: lockGate
        objectName: "addSourceLock"
        visible: !isOpen
        z: 1
        anchors.fill: parent
        // ParentalControlScope's sources and editActions.
        scopes: [1, 3]
        onIsLockedChanged: if (isLocked) focusUnlock()
        onIsOpenChanged: if (isOpen) Qt.callLater(() => screen.formOpened())
        Keys.onUpPressed: lockBack.forceActiveFocus()
        Keys.onDownPressed: focusUnlock()
        AccountBackButton {
            id: lockBack
            objectName: "addSourceLockBack"
            x: screen.phone ? 16 : 32
            y: 16
            tooltip: screen.isOnboarding ? AppTexts.l10n.sourceSwitchProfile : AppTexts.l10n.tutorialBack
            onBack: screen.isOnboarding ? form.leaveProfileSession() : screen.close()
        }
    }

    // Wide layouts: the side panel with title, help and footnote beside the form.
    Row {
        id: wide
        visible: !form.loading && lockGate.isOpen
        anchors.fill: parent
        anchors.leftMargin: screen.phone ? 0 : 32
        anchors.rightMargin: screen.phone ? 0 : 32
        anchors.topMargin: 16
        anchors.bottomMargin: 24
        spacing: screen.phone ? 0 : 48

        Flickable {
            id: sidePanel
            visible: !screen.phone
            width: screen.phone ? 0 : (wide.width - 48) * 0.4
            height: wide.height
            contentHeight: sideColumn.implicitHeight
            clip: true

            Column {
                id: sideColumn
                width: sidePanel.width
                spacing: 0

                AccountBackButton {
                    id: backButton
                    objectName: "backButton"
                    tooltip: screen.isOnboarding ? AppTexts.l10n.sourceSwitchProfile : AppTexts.l10n.tutorialBack
                    onBack: screen.isOnboarding ? form.leaveProfileSession() : screen.close()
                }
                Item { width: 1; height: 16 }
                StyledText {
                    objectName: "addSourceTitle"
                    width: parent.width
                    text: form.headerTitle
                    textStyle: AppTextStyles.pageTitle
                    font.pixelSize: 32
                    font.weight: Font.Bold
                    wrapMode: Text.WordWrap
                }
                Item { width: 1; height: 12 }
                StyledText {
                    width: parent.width
                    text: form.headerSubtitle
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                }
                Item { width: 1; height: 32 }
                Rectangle {
                    width: parent.width
                    height: helpColumn.implicitHeight + 32
                    radius: 14
                    color: AppColors.surface1
                    border.width: 1
                    border.color: AppColors.border
                    Row {
                        x: 16
                        y: 16
                        spacing: 12
                        AppIconGlyph { codePoint: AppIcons.info; size: 22; color: AppColors.accent }
                        Column {
                            id: helpColumn
                            width: sidePanel.width - 32 - 34
                            spacing: 8
                            StyledText {
                                width: parent.width
                                text: AppTexts.l10n.sourceWhereToFind
                                textStyle: AppTextStyles.label
                                wrapMode: Text.WordWrap
                            }
                            StyledText {
                                width: parent.width
                                text: AppTexts.l10n.sourceWhereToFindBody
                                textStyle: AppTextStyles.caption
                                color: AppColors.textSecondary
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
                Item { width: 1; height: 24 }
                ComplianceFootnote {
                    id: sideFootnote
                    width: parent.width
                    onOpen: form.openLegalMentions()
                }
            }
        }

        Column {
            id: formColumn
            width: screen.phone ? wide.width : (wide.width - 48) * 0.6
            height: wide.height

            Flickable {
                id: fieldsFlick
                // Room at both sides for the focus frames of the fields and the mode tabs.
                width: Math.min(parent.width, 560 + (screen.phone ? 48 : 16))
                anchors.horizontalCenter: parent.horizontalCenter
                height: formColumn.height - bottomBar.height
                contentHeight: fields.implicitHeight + 24
                clip: true

                Column {
                    id: fields
                    x: screen.phone ? 24 : 8
                    y: 8
                    width: fieldsFlick.width - (screen.phone ? 48 : 16)
                    spacing: 0

                    Row {
                        visible: screen.phone
                        spacing: 12
                        height: visible ? implicitHeight + 12 : 0
                        AccountBackButton {
                            id: phoneBack
                            visible: screen.phone
                            tooltip: backButton.tooltip
                            onBack: backButton.back()
                        }
                        StyledText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: form.headerTitle
                            textStyle: AppTextStyles.h2
                        }
                    }
                    StyledText {
                        visible: screen.phone
                        width: parent.width
                        bottomPadding: 20
                        text: form.headerSubtitle
                        textStyle: AppTextStyles.bodyMedium
                        color: AppColors.textSecondary
                        wrapMode: Text.WordWrap
                    }

                    // The mode selector.
                    Rectangle {
                        width: parent.width
                        height: 56
                        radius: 14
                        color: AppColors.surface1
                        border.width: 1
                        border.color: AppColors.border
                        Row {
                            anchors.fill: parent
                            anchors.margins: 4
                            spacing: 4
                            ModeSegment {
                                id: modeLink
                                objectName: "modeLink"
                                width: (parent.width - 4) / 2
                                height: parent.height
                                text: AppTexts.l10n.sourceModeLink
                                iconCodePoint: AppIcons.downloadSimple
                                selected: form.inputMode === "link"
                                KeyNavigation.right: modeCredentials
                                onActivated: form.setInputMode("link")
                            }
                            ModeSegment {
                                id: modeCredentials
                                objectName: "modeCredentials"
                                width: (parent.width - 4) / 2
                                height: parent.height
                                text: AppTexts.l10n.sourceModeCredentials
                                iconCodePoint: AppIcons.lock
                                selected: form.inputMode === "credentials"
                                KeyNavigation.left: modeLink
                                onActivated: form.setInputMode("credentials")
                            }
                        }
                    }
                    Item { width: 1; height: 20 }

                    // The link.
                    Column {
                        visible: form.inputMode === "link"
                        width: parent.width
                        spacing: 8
                        StyledText { text: AppTexts.l10n.sourceLinkLabel; textStyle: AppTextStyles.label }
                        Item {
                            width: parent.width
                            height: urlField.implicitHeight
                            TvImeTextField {
                                id: urlField
                                objectName: "sourceUrlField"
                                maximumLength: TextFieldLimits.Address
                                width: parent.width
                                label: AppTexts.l10n.sourceLinkLabel
                                placeholderText: "https://example.com/playlist.m3u"
                                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                                rightPadding: 16 + fieldButtons.width
                                // An edited portal's password stays masked until the user shows it (Space
                                // or the eye); the masked text cannot be edited.
                                readOnly: form.linkMasked
                                Keys.onSpacePressed: (event) => {
                                    event.accepted = form.linkMasked
                                    if (form.linkMasked)
                                        form.setLinkRevealed(true)
                                }
                                onMoveFocus: (forward) => screen.moveInChain(urlField, forward)
                                onTextEdited: form.editLink(text)
                                onAccepted: screen.moveInChain(urlField, true)
                            }
                            Row {
                                id: fieldButtons
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 4
                                FieldIconButton {
                                    visible: urlField.text.length > 0
                                    codePoint: AppIcons.close
                                    tip: AppTexts.l10n.sourceClear
                                    onClicked: { urlField.text = ""; form.editLink("") }
                                }
                                FieldIconButton {
                                    objectName: "sourceUrlReveal"
                                    visible: form.linkRevealable
                                    codePoint: form.linkMasked ? AppIcons.eye : AppIcons.eyeSlash
                                    tip: form.linkMasked ? AppTexts.l10n.sourceShowPassword : AppTexts.l10n.sourceHidePassword
                                    onClicked: form.setLinkRevealed(form.linkMasked)
                                }
                                FieldIconButton {
                                    codePoint: AppIcons.pencilSimple
                                    tip: AppTexts.l10n.sourcePaste
                                    onClicked: form.pasteFromClipboard()
                                }
                            }
                        }
                        StyledText {
                            objectName: "sourceLinkHint"
                            text: form.linkMasked ? AppTexts.l10n.sourceLinkPasswordHidden : AppTexts.l10n.sourceLinkHint
                            textStyle: AppTextStyles.caption
                            color: AppColors.textSecondary
                        }
                    }

                    // The three Xtream fields.
                    Column {
                        visible: form.inputMode === "credentials"
                        width: parent.width
                        spacing: 8
                        StyledText { text: AppTexts.l10n.sourceServerLabel; textStyle: AppTextStyles.label }
                        TvImeTextField {
                            id: hostField
                            objectName: "xtreamHostField"
                            maximumLength: TextFieldLimits.Address
                            width: parent.width
                            label: AppTexts.l10n.sourceServerLabel
                            placeholderText: "https://portal.example.com"
                            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                            onMoveFocus: (forward) => screen.moveInChain(hostField, forward)
                            onTextEdited: form.editCredentials(hostField.text, usernameField.text, passwordField.text)
                            onAccepted: usernameField.forceActiveFocus()
                        }
                        Item { width: 1; height: 8 }
                        Grid {
                            width: parent.width
                            columns: screen.phone ? 1 : 2
                            columnSpacing: 16
                            rowSpacing: 16
                            Column {
                                width: screen.phone ? parent.width : (parent.width - 16) / 2
                                spacing: 8
                                StyledText { text: AppTexts.l10n.sourceUsernameLabel; textStyle: AppTextStyles.label }
                                TvImeTextField {
                                    id: usernameField
                                    objectName: "xtreamUsernameField"
                                    width: parent.width
                                    label: AppTexts.l10n.sourceUsernameLabel
                                    placeholderText: AppTexts.l10n.sourceUsernameHint
                                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                                    onMoveFocus: (forward) => screen.moveInChain(usernameField, forward)
                                    onTextEdited: form.editCredentials(hostField.text, usernameField.text, passwordField.text)
                                    onAccepted: passwordField.forceActiveFocus()
                                }
                            }
                            Column {
                                width: screen.phone ? parent.width : (parent.width - 16) / 2
                                spacing: 8
                                StyledText { text: AppTexts.l10n.sourcePasswordLabel; textStyle: AppTextStyles.label }
                                Item {
                                    width: parent.width
                                    height: passwordField.implicitHeight
                                    TvImeTextField {
                                        id: passwordField
                                        objectName: "xtreamPasswordField"
                                        property bool obscured: true
                                        width: parent.width
                                        label: AppTexts.l10n.sourcePasswordLabel
                                        placeholderText: AppTexts.l10n.sourcePasswordHint
                                        echoMode: obscured ? TextInput.Password : TextInput.Normal
                                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData
                                        rightPadding: form.editMode ? 16 : 48
                                        onMoveFocus: (forward) => screen.moveInChain(passwordField, forward)
                                        onTextEdited: form.editCredentials(hostField.text, usernameField.text, passwordField.text)
                                        onAccepted: screen.moveInChain(passwordField, true)
                                    }
                                    FieldIconButton {
                                        visible: !form.editMode
                                        anchors.right: parent.right
                                        anchors.rightMargin: 6
                                        anchors.verticalCenter: parent.verticalCenter
                                        codePoint: passwordField.obscured ? AppIcons.eye : AppIcons.eyeSlash
                                        tip: passwordField.obscured ? AppTexts.l10n.sourceShowPassword : AppTexts.l10n.sourceHidePassword
                                        onClicked: passwordField.obscured = !passwordField.obscured
                                    }
                                }
                            }
                        }
                    }

                    Item { width: 1; height: 12 }
                    DetectionPill {
                        id: pill
                        objectName: "detectionPill"
                        width: parent.width
                        controller: form
                    }

                    Column {
                        visible: form.showNameField
                        width: parent.width
                        spacing: 8
                        topPadding: 24
                        opacity: visible ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 300 } }
                        StyledText { text: AppTexts.l10n.sourceNameLabel; textStyle: AppTextStyles.label }
                        TvImeTextField {
                            id: nameField
                            objectName: "sourceNameField"
                            width: parent.width
                            label: AppTexts.l10n.sourceNameLabel
                            placeholderText: AppTexts.l10n.sourceNameHint
                            maximumLength: TextFieldLimits.LongName
                            onMoveFocus: (forward) => screen.moveInChain(nameField, forward)
                            onTextEdited: form.editName(text)
                            onAccepted: screen.moveInChain(nameField, true)
                        }
                    }

                    Item { width: 1; height: screen.phone ? 24 : 0 }
                    ComplianceFootnote {
                        id: phoneFootnote
                        visible: screen.phone
                        width: parent.width
                        onOpen: form.openLegalMentions()
                    }
                }
            }

            Column {
                id: bottomBar
                width: fieldsFlick.width - (screen.phone ? 48 : 16)
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 16
                spacing: 12

                Rectangle { width: parent.width; height: 1; color: AppColors.border }
                AttestationRow {
                    id: attestation
                    objectName: "contentCompliance"
                    visible: !form.editMode
                    width: parent.width
                    checked: form.contentRightsAccepted
                    missing: form.attestationMissing
                    onToggled: form.toggleContentRights()
                }
                SourceFormButton {
                    id: primaryAction
                    objectName: "primaryAction"
                    width: parent.width
                    fillWidth: true
                    verticalPadding: 16
                    text: form.editMode ? AppTexts.l10n.sourceUpdate : AppTexts.l10n.sourceLoadMySource
                    // Its edge in the accent: a white one reads as the focus frame while the focus is elsewhere.
                    fillColor: "#31506D"
                    textColor: "white"
                    onActivated: form.save()
                }
            }
        }
    }

    // The import's progress, in place of the form.
    Column {
        id: progressView
        objectName: "addSourceProgress"
        visible: form.loading && lockGate.isOpen
        anchors.centerIn: parent
        width: Math.min(500, parent.width - 96)
        spacing: 0
        LoadingSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 80
            strokeWidth: 4
        }
        Item { width: 1; height: 32 }
        StyledText {
            objectName: "progressMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: form.progressMessage
            textStyle: AppTextStyles.h3
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        Item { width: 1; height: 24 }
        ProgressBar {
            objectName: "progressBar"
            width: parent.width
            height: 8
            from: 0
            to: form.progressTotal
            value: form.progressCurrent
            indeterminate: form.progressCurrent <= 0
            background: Rectangle { radius: 4; color: AppColors.surface1 }
            contentItem: Item {
                Rectangle {
                    visible: !parent.parent.indeterminate
                    width: parent.width * parent.parent.visualPosition
                    height: parent.height
                    radius: 4
                    color: AppColors.accent
                }
                Rectangle {
                    id: sweep
                    visible: parent.parent.indeterminate
                    width: parent.width * 0.3
                    height: parent.height
                    radius: 4
                    color: AppColors.accent
                    NumberAnimation on x {
                        running: sweep.visible
                        loops: Animation.Infinite
                        from: 0
                        to: progressView.width * 0.7
                        duration: 1200
                    }
                }
            }
        }
        Item { width: 1; height: 16 }
        StyledText {
            objectName: "progressCounts"
            visible: form.progressTotal >= 2
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: form.progressCurrent + " / " + form.progressTotal
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 48 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.sourceLoadingWait
            textStyle: AppTextStyles.bodySmall
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 32 }
        SourceFormButton {
            id: cancelAddButton
            objectName: "cancelAddButton"
            visible: form.cancellable
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppTexts.l10n.cancel
            iconCodePoint: AppIcons.close
            highlighted: false
            textColor: AppColors.textPrimary
            onActivated: form.cancelAdd()
        }
    }
}
