import QtQuick
import Orvik

// The User-Agent override: Save stores the field's text trimmed, Default removes the override.
ThemedDialog {
    id: dialog
    objectName: "settings.userAgentDialog"

    property SettingsContentState settings: null

    function start() {
        field.text = settings ? (settings.values["user_agent"] || "") : ""
        open()
    }

    title: AppTexts.l10n.settingsHttpUserAgent
    width: Math.min(Responsive.dialogWidth(520, 0.85), (parent ? parent.width : 520) - 32)
    onOpened: field.forceActiveFocus()

    Column {
        width: parent.width
        spacing: 12
        StyledText {
            width: parent.width
            text: AppTexts.l10n.settingsUserAgentHelp
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        StyledText {
            width: parent.width
            text: AppTexts.l10n.settingsUserAgentEmptyHint
            color: AppColors.textTertiary
            font.pixelSize: 13
            wrapMode: Text.WordWrap
        }
        TvImeTextField {
            id: field
            objectName: "settings.userAgentField"
            maximumLength: TextFieldLimits.Address
            width: parent.width
            label: AppTexts.l10n.settingsCustomUserAgent
            placeholderText: dialog.settings ? dialog.settings.defaultUserAgent : ""
            onAccepted: saveButton.clicked()
            Keys.onDownPressed: saveButton.forceActiveFocus()
        }
    }

    actions: [
        ThemedButton {
            id: cancelButton
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            KeyNavigation.right: defaultButton
            KeyNavigation.up: field
            onClicked: dialog.close()
        },
        ThemedButton {
            id: defaultButton
            objectName: "settings.userAgentDefault"
            variant: "outlined"
            text: AppTexts.l10n.settingsDefault
            KeyNavigation.left: cancelButton
            KeyNavigation.right: saveButton
            KeyNavigation.up: field
            onClicked: {
                dialog.close()
                dialog.settings.saveUserAgent("")
            }
        },
        ThemedButton {
            id: saveButton
            objectName: "settings.userAgentSave"
            text: AppTexts.l10n.settingsSave
            KeyNavigation.left: defaultButton
            KeyNavigation.up: field
            onClicked: {
                dialog.close()
                dialog.settings.saveUserAgent(field.text)
            }
        }
    ]
}
