import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The buttons of the theme: "filled" (primary action), "outlined", "text", and the three dialog styles
// "dialogSecondary", "dialogDestructive" and "dialogDestructiveText". A focused button draws the white
// focus ring while rings show.
Button {
    id: button

    property string variant: "filled"
    property color fillColor: {
        switch (variant) {
        case "filled": return AppColors.actionPrimary
        case "dialogSecondary": return AppColors.surface1
        case "dialogDestructive": return AppColors.destructive
        default: return "transparent"
        }
    }
    property color textColor: {
        switch (variant) {
        case "filled": return "white"
        case "dialogDestructive": return AppColors.onDestructive
        case "dialogDestructiveText": return AppColors.destructiveText
        case "text": return AppColors.accent
        default: return AppColors.textPrimary
        }
    }
    readonly property bool isDialogStyle: variant.startsWith("dialog")
    readonly property real baseBorderWidth: variant === "outlined" || variant === "dialogSecondary" ? 1 : 0
    // The outline when not focused; a caller may colour it as its text.
    property color baseBorderColor: variant === "outlined" ? AppColors.textTertiary : AppColors.border

    implicitHeight: isDialogStyle ? 48 : Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 24
    topPadding: isDialogStyle ? 12 : 16
    bottomPadding: isDialogStyle ? 12 : 16
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: text

    contentItem: StyledText {
        text: button.text
        textStyle: AppTextStyles.button
        color: button.enabled ? button.textColor : AppColors.textTertiary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: AppTheme.cornerRadius
        color: !button.enabled && button.fillColor.a > 0 ? AppColors.surface2
                                                         : (button.down ? Qt.darker(button.fillColor, 1.2) : button.fillColor)
        readonly property real ringWidth: AppTheme.focusRingSide(button.activeFocus, button.baseBorderWidth)
        border.width: ringWidth
        border.color: button.activeFocus && AppTheme.showsFocusRing ? AppColors.focusBorder : button.baseBorderColor
    }
}
