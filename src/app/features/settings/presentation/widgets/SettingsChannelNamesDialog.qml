import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The channel names editor: what name cleaning removes at the start and at the end of channel and
// category names, as lists separated by commas. Save stores both lists trimmed, Default brings the
// built-in lists back, Cancel and Back change nothing.
ThemedDialog {
    id: dialog
    objectName: "settings.channelNamesDialog"

    property SettingsContentState settings: null

    function start() {
        prefixes.text = settings ? settings.values["channel_name_prefixes_to_remove"] : ""
        suffixes.text = settings ? settings.values["channel_name_suffixes_to_remove"] : ""
        open()
    }

    title: AppTexts.l10n.settingsChannelNamesEditor
    width: Math.min(Responsive.dialogWidth(560, 0.88), (parent ? parent.width : 560) - 32)
    onOpened: prefixes.focusEditor()

    Flickable {
        width: parent.width
        height: Math.min(body.implicitHeight, (dialog.parent ? dialog.parent.height : 720) * 0.6)
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            width: parent.width
            spacing: 14
            StyledText {
                width: parent.width
                text: AppTexts.l10n.settingsChannelNamesEditorHelp
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            SettingsListField {
                id: prefixes
                objectName: "settings.channelNamesPrefixes"
                width: parent.width
                label: AppTexts.l10n.settingsRemoveAtStart
                nextItem: suffixes.editor
            }
            SettingsListField {
                id: suffixes
                objectName: "settings.channelNamesSuffixes"
                width: parent.width
                label: AppTexts.l10n.settingsRemoveAtEnd
                previousItem: prefixes.editor
                nextItem: saveButton
            }
        }
    }

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "settings.channelNamesCancel"
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            KeyNavigation.right: defaultButton
            KeyNavigation.up: suffixes.editor
            onClicked: dialog.close()
        },
        ThemedButton {
            id: defaultButton
            objectName: "settings.channelNamesDefault"
            variant: "outlined"
            text: AppTexts.l10n.settingsDefault
            KeyNavigation.left: cancelButton
            KeyNavigation.right: saveButton
            KeyNavigation.up: suffixes.editor
            onClicked: {
                dialog.close()
                dialog.settings.saveChannelNameRules(dialog.settings.defaultChannelNamePrefixes, dialog.settings.defaultChannelNameSuffixes)
            }
        },
        ThemedButton {
            id: saveButton
            objectName: "settings.channelNamesSave"
            text: AppTexts.l10n.settingsSave
            KeyNavigation.left: defaultButton
            KeyNavigation.up: suffixes.editor
            onClicked: {
                dialog.close()
                dialog.settings.saveChannelNameRules(prefixes.text, suffixes.text)
            }
        }
    ]
}
