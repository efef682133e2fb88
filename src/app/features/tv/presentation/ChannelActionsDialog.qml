import QtQuick
import Orvik

// The action menu of a channel row (a long press or a long OK), titled with the channel's name: watch its
// replays when it has some; hide the channel, or show it again while the hidden channels are listed.
ThemedDialog {
    id: dialog
    objectName: "channelActionsDialog"

    property int row: -1
    property bool showsHidden: false
    // Whether the channel of a row has replays.
    property var replayOffered: null
    readonly property bool hasReplay: row >= 0 && typeof replayOffered === "function" && replayOffered(row)
    signal toggleVisibility(int row)
    signal openReplay(int row)

    function openFor(index, name) {
        row = index
        title = name
        open()
    }

    onOpened: visibilityOption.forceActiveFocus()

    Column {
        id: options
        width: parent.width
        // Up and Down walk the options.
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                event.accepted = FocusMoves.moveFocusWithin(options, options.Window.activeFocusItem,
                                                            event.key === Qt.Key_Up ? FocusMoves.Up : FocusMoves.Down)
        }
        FocusableDialogOption {
            id: replayOption
            objectName: "channelActionReplay"
            visible: dialog.hasReplay
            width: parent.width
            tooltip: replayLabel.text
            onTapped: {
                const row = dialog.row
                dialog.close()
                dialog.openReplay(row)
            }
            Row {
                spacing: 12
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.clockCounterClockwise
                    size: 22
                    color: AppColors.textPrimary
                }
                StyledText {
                    id: replayLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.watchReplay
                    textStyle: AppTextStyles.bodyLarge
                }
            }
        }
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
