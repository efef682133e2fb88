import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A text field of the profile forms in the theme's colours, with a label above it, a glyph before the
// text and an optional show/hide button after a masked text.
FocusScope {
    id: field

    property alias text: input.text
    property alias label: labelText.text
    property alias placeholder: input.placeholderText
    property alias maximumLength: input.maximumLength
    property alias validator: input.validator
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    property int leadingIcon: 0
    property bool masked: false
    property bool revealable: false
    property string errorText

    signal edited(string text)
    signal submitted()
    signal revealToggled()

    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 8

        StyledText {
            id: labelText
            textStyle: AppTextStyles.label
            color: AppColors.textSecondary
            visible: text.length > 0
        }

        // The eye stands over the field's end, beside it in the focus chain: Tab reaches it after the
        // text, and the keys it does not take never reach the field's text.
        Item {
            width: parent.width
            height: input.height

            AppTextField {
                id: input
                objectName: field.objectName + "-input"
                width: parent.width
                focus: true
                leftPadding: field.leadingIcon ? 44 : 14
                rightPadding: field.revealable ? 48 : 14
                topPadding: 12
                bottomPadding: 12
                color: AppColors.textPrimary
                placeholderTextColor: AppColors.textTertiary
                selectionColor: AppColors.accentDark
                font.pixelSize: 16
                echoMode: field.masked ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                onTextEdited: field.edited(text)
                onAccepted: field.submitted()
                Accessible.name: field.label

                background: Rectangle {
                    radius: AppTheme.cornerRadius
                    color: AppColors.surface1
                    border.width: input.activeFocus ? 2 : 1
                    border.color: field.errorText.length > 0 ? AppColors.error
                                                             : (input.activeFocus ? AppColors.accent : AppColors.border)
                }

                AppIconGlyph {
                    visible: field.leadingIcon !== 0
                    codePoint: field.leadingIcon
                    size: 20
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            ObscuredTextToggle {
                id: reveal
                objectName: field.objectName + "-reveal"
                visible: field.revealable
                obscured: field.masked
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: field.masked ? AppTexts.l10n.profileShowPin : AppTexts.l10n.profileHidePin
                onToggled: field.revealToggled()
                // Left by any key, the eye hands the field back to its text: an arrow that comes back to
                // the field (which Tab alone stops at the eye) types into it.
                onActiveFocusChanged: if (!activeFocus) input.focus = true
            }
        }

        StyledText {
            visible: field.errorText.length > 0
            text: field.errorText
            textStyle: AppTextStyles.bodySmall
            color: AppColors.error
        }
    }
}
