import QtQuick
import Orvik

// The action menu of a channel row (a long press or a long OK), titled with the channel's name: add the
// channel to "My list" or remove it, watch its replays when it has some, and, where channels can be
// hidden, hide the channel, or show it again while the hidden channels are listed.
ThemedDialog {
    id: dialog
    objectName: "channelActionsDialog"

    property int row: -1
    property bool showsHidden: false
    property bool favorite: false
    property bool hidingOffered: true
    // Whether the channel of a row has replays.
    property var replayOffered: null
    readonly property bool hasReplay: row >= 0 && typeof replayOffered === "function" && replayOffered(row)
    signal toggleFavorite(int row, bool wasFavorite)
    signal toggleVisibility(int row)
    signal openReplay(int row)

    function openFor(index, name, isFavorite, offersHiding) {
        row = index
        title = name
        favorite = isFavorite
        hidingOffered = offersHiding
        open()
    }

    onOpened: favoriteOption.forceActiveFocus()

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
            id: favoriteOption
            objectName: "channelActionFavorite"
            width: parent.width
            focus: true
            tooltip: favoriteLabel.text
            onTapped: {
                const row = dialog.row
                const wasFavorite = dialog.favorite
                dialog.close()
                dialog.toggleFavorite(row, wasFavorite)
            }
            Row {
                spacing: 12
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.heart
                    active: dialog.favorite
                    size: 22
                    color: AppColors.textPrimary
                }
                StyledText {
                    id: favoriteLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: dialog.favorite ? AppTexts.l10n.removeFromMyList : AppTexts.l10n.addToMyList
                    textStyle: AppTextStyles.bodyLarge
                }
                AppIconGlyph {
                    visible: dialog.favorite
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.checkCircle
                    size: 20
                    color: "#4CAF50"
                }
            }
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
            visible: dialog.hidingOffered
            width: parent.width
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
