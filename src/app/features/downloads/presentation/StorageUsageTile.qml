import QtQuick
import Orvik

// The space the active profile's downloads take (completed files, and the bytes an unfinished one keeps
// for a resume), and "Clear all", which asks first and then
// removes every download of the profile (a running one stops first). The tile hands Up and Down to its
// page, and `emptied` tells it when the button it held the focus on went with the last download.
FocusScope {
    id: tile
    objectName: "storageUsageTile"

    readonly property bool canClear: usage.hasDownloads
    signal emptied()
    implicitHeight: Math.max(row.implicitHeight, clearButton.visible ? clearButton.implicitHeight : 0)
    implicitWidth: row.implicitWidth + (clearButton.visible ? clearButton.implicitWidth + 16 : 0)
    // Only the button is in the focus chain, and only while it shows: a list that walks the chain (the
    // settings' pages) would otherwise hold the tile and its button as two stops, and Down from the
    // button would land on the button again.

    function focusClear() {
        if (!canClear)
            return false
        clearButton.forceActiveFocus()
        return true
    }

    StorageUsageModel {
        id: usage
        onClearFailed: message => AppSnackBar.error(message)
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.folderSimple
            size: 20
            color: AppColors.textSecondary
        }
        StyledText {
            objectName: "storageUsageText"
            anchors.verticalCenter: parent.verticalCenter
            text: usage.spaceUsed
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
    }

    ThemedButton {
        id: clearButton
        objectName: "storageClearAll"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: tile.canClear
        focus: true
        variant: "dialogDestructiveText"
        text: AppTexts.l10n.downloadsClearAll
        implicitHeight: 44
        contentItem: Row {
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.trash
                size: 18
                color: AppColors.destructiveText
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: clearButton.text
                textStyle: AppTextStyles.button
                color: AppColors.destructiveText
            }
        }
        onClicked: confirmation.ask(AppTexts.l10n.downloadsClearAll, AppTexts.l10n.downloadsClearAllQuestion)
        // A hidden item keeps the focus it had: the page moves it on.
        onVisibleChanged: if (!visible && activeFocus) tile.emptied()
    }

    RemovalConfirmationDialog {
        id: confirmation
        objectName: "storageClearAllDialog"
        confirmLabel: AppTexts.l10n.downloadsClearAll
        onAnswered: confirmed => { if (confirmed) usage.clearAll() }
    }
}
