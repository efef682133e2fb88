import QtQuick
import Orvik

// Asks before the saved category order (and the custom names) of a content type go: Cancel, focused
// first, or Reset.
ThemedDialog {
    id: dialog
    objectName: "resetCategoryOrderDialog"

    signal confirmed()

    title: AppTexts.l10n.reset
    onOpened: cancelButton.forceActiveFocus()

    StyledText {
        width: parent.width
        text: AppTexts.l10n.categoriesResetOrderMessage
        textStyle: DeriroDedavorText.bodyMedium
        wrapMode: Text.WordWrap
    }

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "resetOrderCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            focus: true
            onClicked: dialog.close()
        },
        ThemedButton {
            objectName: "resetOrderConfirm"
            variant: "dialogDestructiveText"
            text: AppTexts.l10n.reset
            onClicked: { dialog.close(); dialog.confirmed() }
        }
    ]
}
