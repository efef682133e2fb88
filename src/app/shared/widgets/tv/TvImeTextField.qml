import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The text field of the forms and input dialogs: the theme's filled field, with, on a TV layout, Up and
// Down leaving the field for the previous or next field instead of moving the caret. `onMoveFocus`
// (forward: bool) replaces that default move. With `validate` (text → message, empty when valid) the
// field shows its message whenever `validateNow()` is called, as a form does on submit.
AppTextField {
    id: field

    property var onMoveFocus: null
    property var validate: null
    property string errorText: ""
    property string label: ""

    function moveFocus(forward) {
        if (typeof onMoveFocus === "function") {
            onMoveFocus(forward)
            return
        }
        const next = nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    // Answers whether the text is valid; without `validate` the field never takes part.
    function validateNow() {
        if (typeof validate !== "function")
            return true
        errorText = validate(text) || ""
        return errorText.length === 0
    }

    implicitHeight: 52
    leftPadding: 16
    rightPadding: 16
    topPadding: 16
    bottomPadding: 16
    color: AppColors.textPrimary
    selectionColor: AppColors.withOpacity(AppColors.accent, 0.45)
    selectedTextColor: AppColors.textPrimary
    placeholderTextColor: AppColors.textTertiary
    font: AppTextStyles.bodyLarge.font
    selectByMouse: true
    activeFocusOnTab: true
    Accessible.name: label.length > 0 ? label : placeholderText

    Keys.onPressed: (event) => {
        const move = RemoteTextFieldKeys.moveFor(event.key, true, Responsive.isTV, field.activeFocus)
        if (move !== 0) {
            event.accepted = true
            field.moveFocus(move > 0)
        }
    }

    background: Rectangle {
        radius: 8
        color: AppColors.surface1
        border.width: field.activeFocus ? (DeriroDedavorScope.active ? 3 : 2) : 1
        border.color: field.errorText.length > 0 ? AppColors.error : (field.activeFocus ? "white" : AppColors.border)

        StyledText {
            visible: field.errorText.length > 0
            anchors.top: parent.bottom
            anchors.topMargin: 4
            x: 4
            width: parent.width - 8
            text: field.errorText
            textStyle: AppTextStyles.caption
            color: AppColors.error
        }
    }
}
