import QtQuick
import Orvik

// Says that the file of a download is no longer on this device, and offers to download it again
// (online only, focused first) or to remove it from the downloads; Cancel and Back change nothing.
// Offline, Cancel has the focus first: an OK by habit removes nothing.
// `ask(downloadId, title)` opens it for that download; `removed` follows once it is gone.
ThemedDialog {
    id: dialog
    objectName: "missingDownloadDialog"

    property double downloadId: 0
    property string itemTitle: ""
    signal removed()

    function ask(id, itemTitle) {
        dialog.downloadId = id
        dialog.itemTitle = itemTitle
        open()
    }

    title: AppTexts.l10n.downloadFileMissing
    onOpened: (missing.canDownloadAgain ? againButton : cancelButton).forceActiveFocus()

    MissingDownloadActions {
        id: missing
        onRemoved: dialog.removed()
    }

    StyledText {
        objectName: "missingDownloadText"
        width: parent.width
        text: AppTexts.l10n.downloadFileMissingText(dialog.itemTitle)
        textStyle: DeriroDedavorText.bodyMedium
        wrapMode: Text.WordWrap
    }

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "missingDownloadCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            KeyNavigation.right: removeButton
            onClicked: dialog.close()
        },
        ThemedButton {
            id: removeButton
            objectName: "missingDownloadRemove"
            variant: "dialogDestructiveText"
            text: AppTexts.l10n.downloadRemove
            KeyNavigation.left: cancelButton
            KeyNavigation.right: againButton.visible ? againButton : null
            onClicked: {
                missing.remove(dialog.downloadId)
                dialog.close()
            }
        },
        ThemedButton {
            id: againButton
            objectName: "missingDownloadAgain"
            visible: missing.canDownloadAgain
            variant: "filled"
            text: AppTexts.l10n.downloadAgain
            KeyNavigation.left: removeButton
            onClicked: {
                missing.downloadAgain(dialog.downloadId)
                dialog.close()
            }
        }
    ]
}
