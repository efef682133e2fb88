import QtQuick
import Orvik

// The time offset of one channel: its source's offset for reference, the channel's own offset chosen
// among -6h to +6h by quarter hours (Left and Right step through them), then Cancel or Apply.
ThemedDialog {
    id: dialog
    objectName: "epgGridOffsetDialog"

    property var offset: ({})
    readonly property var choices: offset.choices || []
    signal applied(int minutes)

    title: AppTexts.l10n.guideOffsetDialogTitle
    onAboutToShow: chooser.chosenIndex = Math.max(0, offset.currentIndex || 0)
    onOpened: chooser.forceActiveFocus()

    Column {
        width: parent.width
        spacing: 0
        StyledText {
            width: parent.width
            text: dialog.offset.channel || ""
            textStyle: AppTextStyles.bodyLarge
            font.bold: true
            elide: Text.ElideRight
        }
        Item { width: 1; height: 8 }
        StyledText {
            text: dialog.offset.sourceLabel || ""
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 12 }
        StyledText {
            text: AppTexts.l10n.guideChannelOffset
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 4 }
        EpgOffsetChooser {
            id: chooser
            objectName: "epgGridOffsetChooser"
            valueObjectName: "epgGridOffsetValue"
            choices: dialog.choices
            tooltip: AppTexts.l10n.guideChannelOffset
            downTarget: applyButton
        }
        Item { width: 1; height: 8 }
        StyledText {
            width: parent.width
            wrapMode: Text.Wrap
            text: AppTexts.l10n.guideOffsetZeroNote
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
        }
    }
    actions: Row {
        spacing: 8
        ThemedButton {
            id: cancelButton
            objectName: "epgGridOffsetCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            KeyNavigation.right: applyButton
            KeyNavigation.up: chooser
            onClicked: dialog.close()
        }
        ThemedButton {
            id: applyButton
            objectName: "epgGridOffsetApply"
            text: AppTexts.l10n.apply
            KeyNavigation.left: cancelButton
            KeyNavigation.up: chooser
            onClicked: {
                const minutes = chooser.chosenMinutes
                dialog.close()
                dialog.applied(minutes)
            }
        }
    }
}
