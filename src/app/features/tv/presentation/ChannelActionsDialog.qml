import QtQuick
import Orvik

// The action menu of a channel row (a long press or a long OK), titled with the channel's name: hide the
// channel, or show it again while the hidden channels are listed.
ThemedDialog {
    id: dialog
    objectName: "channelActionsDialog"

    property int row: -1
    property bool showsHidden: false
    signal toggleVisibility(int row)

    function openFor(index, name) {
        row = index
        title = name
        open()
    }

    onOpened: visibilityOption.forceActiveFocus()

    Column {
        width: parent.width
        FocusableDialogOption {
            id: visibilityOption
            objectName: "channelActionVisibility"
            width: parent.width
            focus: true
            tooltip: label.text
            onTapped: {
                const row = dialog.row
                dialog.close()
                dialog.toggleVisibility(row)
            }
            Row {
                spacing: 12
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: dialog.showsHidden ? AppIcons.eye : AppIcons.eyeSlash
                    size: 22
                    color: AppColors.textPrimary
                }
                StyledText {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    text: dialog.showsHidden ? AppTexts.l10n.showChannelAction : AppTexts.l10n.hideChannelAction
                    textStyle: AppTextStyles.bodyLarge
                }
            }
        }
    }
}
