import QtQuick
import Orvik

// The open-source licences: the application's version, then every library the build uses with its
// licence. Back or Close leaves.
ThemedDialog {
    id: dialog
    objectName: "settings.licencesDialog"

    property SettingsAboutController about: null

    title: AppTexts.l10n.settingsOpenSourceLicenses
    width: Math.min(Responsive.dialogWidth(520, 0.85), (parent ? parent.width : 520) - 32)
    onOpened: closeButton.forceActiveFocus()

    Column {
        width: parent.width
        spacing: 6
        StyledText {
            objectName: "settings.licencesVersion"
            width: parent.width
            text: AppTexts.l10n.settingsVersion + " " + (dialog.about ? dialog.about.installedVersionLabel : "...")
            textStyle: AppTextStyles.bodyLarge
            font.bold: true
        }
        Repeater {
            model: dialog.about ? dialog.about.licences : []
            Row {
                required property var modelData
                width: parent.width
                spacing: 12
                StyledText {
                    width: parent.width * 0.5
                    text: modelData.name
                    textStyle: AppTextStyles.bodyMedium
                    elide: Text.ElideRight
                }
                StyledText {
                    width: parent.width * 0.5 - 12
                    text: modelData.licence
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
            }
        }
    }

    actions: [
        ThemedButton {
            id: closeButton
            objectName: "settings.licencesClose"
            text: AppTexts.l10n.close
            onClicked: dialog.close()
        }
    ]
}
