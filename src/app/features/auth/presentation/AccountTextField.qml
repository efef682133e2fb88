import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A labelled text field of the account forms: leading icon, hint, an optional show/hide toggle for a
// secret, a guidance line, and the message of its validator under it once the form validates. The
// keyboard's action key (Enter) runs `submitted`; Up and Down leave the field like Tab.
FocusScope {
    id: field

    property alias text: input.text
    property string label: ""
    property string hint: ""
    property string guidance: ""
    property int iconCodePoint: AppIcons.info
    property bool secret: false
    property bool obscured: secret
    // Returns the field's message, or an empty text when it is fine.
    property var validator: function(text) { return "" }
    // Validates on every edit once true (after a first submission).
    property bool validatesWhileTyping: false
    property string errorText: ""
    property alias input: input

    signal submitted()

    // Runs the validator and shows its message; true when the field is fine.
    function validate() {
        errorText = validator(input.text)
        return errorText === ""
    }

    implicitHeight: column.implicitHeight
    activeFocusOnTab: true

    Column {
        id: column
        width: parent.width
        spacing: 6

        StyledText {
            text: field.label
            textStyle: AppTextStyles.label
            color: AppColors.textSecondary
        }

        Rectangle {
            width: parent.width
            height: 48
            radius: AppTheme.cornerRadius
            color: AppColors.withOpacity(AppColors.surface2, 0.9)
            border.width: input.activeFocus ? 2 : 1
            border.color: field.errorText !== "" ? AppColors.error
                                                 : (input.activeFocus ? AppColors.accent : AppColors.border)

            AppIconGlyph {
                id: leading
                codePoint: field.iconCodePoint
                size: 20
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
            }

            AppTextField {
                id: input
                objectName: field.objectName + "Input"
                focus: true
                anchors.left: leading.right
                anchors.leftMargin: 10
                anchors.right: toggle.visible ? toggle.left : parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: field.hint
                placeholderTextColor: AppColors.textTertiary
                color: AppColors.textPrimary
                font: AppTextStyles.bodyLarge.font
                echoMode: field.secret && field.obscured ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                selectByMouse: true
                background: null
                Accessible.name: field.label
                onAccepted: field.submitted()
                onTextEdited: if (field.validatesWhileTyping) field.validate()
                Keys.onDownPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onUpPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }

            AbstractButton {
                id: toggle
                visible: field.secret
                focusPolicy: Qt.NoFocus
                width: 40
                height: 40
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                onClicked: field.obscured = !field.obscured
                ToolTip.visible: hovered
                ToolTip.text: field.obscured ? AppTexts.l10n.obscuredTextShow : AppTexts.l10n.obscuredTextHide
                Accessible.name: ToolTip.text
                contentItem: AppIconGlyph {
                    codePoint: field.obscured ? AppIcons.eye : AppIcons.eyeSlash
                    size: 20
                }
            }
        }

        StyledText {
            visible: text !== ""
            width: parent.width
            text: field.errorText !== "" ? field.errorText : field.guidance
            textStyle: AppTextStyles.bodySmall
            color: field.errorText !== "" ? AppColors.error : AppColors.textTertiary
            wrapMode: Text.WordWrap
            maximumLineCount: 3
        }
    }
}
