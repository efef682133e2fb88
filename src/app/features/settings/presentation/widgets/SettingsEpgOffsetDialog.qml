import QtQuick
import Orvik

// The active source's guide offset: -6h to +6h by quarter hours (Left and Right step through them),
// then Cancel or Apply.
ThemedDialog {
    id: dialog
    objectName: "settings.epgOffsetDialog"

    property SourceEpgOffsetController offsets: null
    property var details: ({})
    readonly property var choices: details.choices || []

    // Opens on what the controller read last, at the current offset.
    function start() {
        details = offsets ? offsets.dialog : ({})
        chooser.chosenIndex = Math.max(0, details.currentIndex || 0)
        open()
    }

    title: AppTexts.l10n.settingsOffset
    width: Math.min(Responsive.dialogWidth(460, 0.85), (parent ? parent.width : 460) - 32)
    onOpened: chooser.forceActiveFocus()

    Column {
        width: parent.width
        spacing: 8
        StyledText {
            width: parent.width
            text: dialog.details.source || ""
            textStyle: AppTextStyles.bodyLarge
            font.bold: true
            elide: Text.ElideRight
        }
        StyledText {
            text: AppTexts.l10n.settingsOffset
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
        }
        EpgOffsetChooser {
            id: chooser
            objectName: "settings.epgOffsetChooser"
            valueObjectName: "settings.epgOffsetValue"
            choices: dialog.choices
            tooltip: AppTexts.l10n.settingsOffset
            downTarget: applyButton
        }
        StyledText {
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.details.readFailed ? AppTexts.l10n.settingsOffsetReadFailedHint : AppTexts.l10n.settingsOffsetZeroHint
            textStyle: AppTextStyles.caption
            color: dialog.details.readFailed ? AppColors.error : AppColors.textSecondary
        }
    }

    actions: [
        ThemedButton {
            id: cancelButton
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            KeyNavigation.right: applyButton
            KeyNavigation.up: chooser
            onClicked: dialog.close()
        },
        ThemedButton {
            id: applyButton
            objectName: "settings.epgOffsetApply"
            text: AppTexts.l10n.settingsApply
            KeyNavigation.left: cancelButton
            KeyNavigation.up: chooser
            onClicked: {
                const minutes = chooser.chosenMinutes
                dialog.close()
                dialog.offsets.apply(minutes)
            }
        }
    ]
}
