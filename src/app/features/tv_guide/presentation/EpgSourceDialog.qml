import QtQuick
import Orvik

// The add/edit form of a guide source: name, address and optional user agent. An address that holds
// credentials starts masked; left as shown it keeps the stored address, and a save that still holds
// part of the mask is refused until the address is typed again in full. Up and Down walk the fields and
// the buttons.
ThemedDialog {
    id: dialog
    objectName: "epgSourceDialog"

    property EpgSourcesScreenModel sources: null
    readonly property var editor: sources ? sources.editor : ({})
    property bool showMaskedError: false

    title: editor.title || ""
    width: Math.min(Responsive.dialogWidth(488, 0.9), (parent ? parent.width : 488) - 32)
    onAboutToShow: {
        nameField.text = editor.name || ""
        urlField.text = editor.url || ""
        userAgentField.text = editor.userAgent || ""
        showMaskedError = false
    }
    onOpened: nameField.forceActiveFocus()

    function submit() {
        if (!sources.submitEditor(nameField.text, urlField.text, userAgentField.text)) {
            showMaskedError = true
            urlField.forceActiveFocus()
            return
        }
        close()
    }

    Column {
        width: parent.width
        spacing: 12
        TvImeTextField {
            id: nameField
            objectName: "epgSourceDialogName"
            width: parent.width
            label: AppTexts.l10n.settingsEpgSourceNameLabel
            placeholderText: AppTexts.l10n.settingsEpgSourceNameLabel
            onAccepted: urlField.forceActiveFocus()
            onMoveFocus: forward => { if (forward) urlField.forceActiveFocus() }
        }
        TvImeTextField {
            id: urlField
            objectName: "epgSourceDialogUrl"
            maximumLength: TextFieldLimits.Address
            width: parent.width
            label: "URL"
            placeholderText: "URL"
            errorText: dialog.showMaskedError ? AppTexts.l10n.settingsEpgSourceUrlMaskedError : ""
            onTextEdited: dialog.showMaskedError = false
            onAccepted: userAgentField.forceActiveFocus()
            onMoveFocus: forward => (forward ? userAgentField : nameField).forceActiveFocus()
        }
        StyledText {
            width: parent.width
            visible: dialog.editor.masked === true && !dialog.showMaskedError
            text: AppTexts.l10n.settingsEpgSourceUrlMaskedHelper
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }
        TvImeTextField {
            id: userAgentField
            objectName: "epgSourceDialogUserAgent"
            maximumLength: TextFieldLimits.Address
            width: parent.width
            label: "User-Agent"
            placeholderText: AppTexts.l10n.settingsEpgSourceUserAgentHint
            onAccepted: dialog.submit()
            onMoveFocus: forward => (forward ? saveButton : urlField).forceActiveFocus()
        }
    }
    actions: [
        ThemedButton {
            id: saveButton
            objectName: "epgSourceDialogSave"
            text: AppTexts.l10n.settingsEpgSourceSave
            KeyNavigation.right: cancelButton
            KeyNavigation.up: userAgentField
            KeyNavigation.down: cancelButton
            onClicked: dialog.submit()
        },
        ThemedButton {
            id: cancelButton
            objectName: "epgSourceDialogCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.settingsEpgSourceCancel
            KeyNavigation.left: saveButton
            KeyNavigation.up: saveButton
            onClicked: dialog.close()
        }
    ]
}
