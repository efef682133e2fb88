import QtQuick
import Orvik

// Gives a category a name of its own: the field holds the current custom name and shows the cleaned
// name as its hint. Save (or submitting the field) gives the text as typed; Reset, shown only while a
// custom name exists, removes it; Cancel or a dismissal change nothing.
ThemedDialog {
    id: dialog
    objectName: "renameCategoryDialog"

    property string categoryName: ""
    property string customName: ""
    // "save" with the text, or "reset".
    signal finished(string action, string text)

    function openFor(name, currentCustomName) {
        categoryName = name
        customName = currentCustomName || ""
        field.text = customName
        open()
        field.forceActiveFocus()
    }

    title: AppTexts.l10n.renameCategory

    TvImeTextField {
        id: field
        objectName: "renameCategoryField"
        width: parent.width
        placeholderText: CategoryLabels.cleaned(dialog.categoryName)
        onAccepted: { dialog.finished("save", text); dialog.close() }
    }

    actions: [
        ThemedButton {
            objectName: "renameCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            onClicked: dialog.close()
        },
        ThemedButton {
            objectName: "renameReset"
            visible: dialog.customName.trim().length > 0
            variant: "dialogDestructiveText"
            text: AppTexts.l10n.reset
            onClicked: { dialog.finished("reset", ""); dialog.close() }
        },
        ThemedButton {
            objectName: "renameSave"
            variant: "filled"
            text: AppTexts.l10n.save
            onClicked: { dialog.finished("save", field.text); dialog.close() }
        }
    ]
}
