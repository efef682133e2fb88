import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The back button of the pushed account screens: runs `back`, or closes the page.
AbstractButton {
    id: button

    property var stack: null
    signal back()

    width: 48
    height: 48
    focusPolicy: Qt.StrongFocus
    Accessible.name: AppTexts.l10n.tutorialBack
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: stack ? stack.pop() : back()

    background: Rectangle {
        radius: 24
        color: button.activeFocus ? AppTheme.themedFocusColor : "transparent"
        border.width: button.activeFocus && AppTheme.showsFocusRing ? 2 : 0
        border.color: AppColors.focusBorder
    }
    contentItem: AppIconGlyph {
        codePoint: AppIcons.arrowLeft
        size: 24
        color: AppColors.textPrimary
    }
}
