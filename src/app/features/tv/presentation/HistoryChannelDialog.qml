import QtQuick
import Orvik

// The menu of a row of the history view, titled with the channel's name: its one option removes the
// channel from the watch history.
ThemedDialog {
    id: dialog
    objectName: "historyChannelDialog"

    property int row: -1
    signal removeRequested(int row)

    function openFor(index, name) {
        row = index
        title = name
        open()
    }

    onOpened: removeOption.forceActiveFocus()

    FocusableDialogOption {
        id: removeOption
        objectName: "historyActionRemove"
        width: parent.width
        focus: true
        tooltip: removeLabel.text
        onTapped: {
            const row = dialog.row
            dialog.close()
            dialog.removeRequested(row)
        }
        Row {
            spacing: 12
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.trash
                size: 22
                color: AppColors.destructiveText
            }
            StyledText {
                id: removeLabel
                anchors.verticalCenter: parent.verticalCenter
                text: AppTexts.l10n.removeFromHistory
                textStyle: AppTextStyles.bodyLarge
                color: AppColors.destructiveText
            }
        }
    }
}
