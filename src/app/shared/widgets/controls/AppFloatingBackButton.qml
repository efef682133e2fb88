import QtQuick
import Orvik

// The back button of pages whose content scrolls under it: a veil of the page colour that appears over
// the first 120 pixels of scrolling (it lets every press through), and the button at the top left.
Item {
    id: floating

    property real scrollOffset: 0
    property real statusBarInset: 0
    property var navigator: null
    readonly property real buttonTop: SharedControlRules.floatingBackButtonTop(Responsive.isDesktop, statusBarInset)
    readonly property alias button: back

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    height: buttonTop + 44 + 24

    Rectangle {
        anchors.fill: parent
        opacity: SharedControlRules.floatingVeilOpacity(floating.scrollOffset)
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.withOpacity(AppColors.background, 0.96) }
            GradientStop { position: 0.7; color: AppColors.withOpacity(AppColors.background, 0.9) }
            GradientStop { position: 1; color: AppColors.withOpacity(AppColors.background, 0) }
        }
    }
    AppBackButton {
        id: back
        x: Responsive.safePadding
        y: floating.buttonTop
        navigator: floating.navigator
    }
}
