import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The page of a destination whose screen is not part of this build yet: its title and a plain
// statement, on the theme. The page body takes the focus so keys and Back work as on a real screen.
FocusScope {
    id: page

    property string title: ""
    property int codePoint: 0
    property real topInset: 0
    property real bottomInset: 0
    // Back with nothing left to undo in the page hands the focus to its top-navigation item.
    property var onFocusTopNavigation: null
    property MobileBottomNavVisibility bottomNavVisibility: null
    // A way on from the page (Down from its body reaches it); none when empty.
    property string actionText: ""
    // A second way on, right of the first; none when empty.
    property string secondActionText: ""
    signal action()
    signal secondAction()

    // The page's way on when it has one, so the first Down from the navigation lands on something to press.
    function focusContent() {
        if (actionText.length > 0)
            actionButton.forceActiveFocus()
        else
            body.forceActiveFocus()
    }
    function scrollToTop() { return TvScrollNavigation.scrollVerticalListsToTop(page, true) }

    Flickable {
        id: body
        objectName: "destinationBody"
        anchors.fill: parent
        anchors.topMargin: page.topInset
        contentHeight: Math.max(height + 1, column.implicitHeight + 96)
        clip: true
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        focus: true

        property real lastY: 0
        onMovementStarted: if (page.bottomNavVisibility) page.bottomNavVisibility.userScrolling(true)
        onMovementEnded: if (page.bottomNavVisibility) page.bottomNavVisibility.userScrolling(false)
        onContentYChanged: {
            if (page.bottomNavVisibility)
                page.bottomNavVisibility.scrollUpdate(contentY, 0, contentY - lastY, dragging)
            lastY = contentY
        }

        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && page.onFocusTopNavigation
                    && !event.isAutoRepeat) {
                page.onFocusTopNavigation()
                event.accepted = true
            } else if (event.key === Qt.Key_Up && contentY <= 0 && page.onFocusTopNavigation) {
                page.onFocusTopNavigation()
                event.accepted = true
            } else if (event.key === Qt.Key_Down && page.actionText.length > 0) {
                actionButton.forceActiveFocus()
                event.accepted = true
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: body.activeFocus && AppTheme.showsFocusRing ? 1 : 0
            border.color: AppColors.glassBorder
            radius: 16
        }

        Column {
            id: column
            width: Math.min(640, body.width - 2 * Responsive.safePadding)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(48, (body.height - implicitHeight) / 2 - page.bottomInset / 2)
            spacing: Responsive.isDesktop ? 24 : 16

            AppIconGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: page.codePoint
                size: Responsive.isDesktop ? 120 : 80
                color: AppColors.textSecondary
            }
            StyledText {
                objectName: "destinationTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: page.title
                textStyle: Responsive.isDesktop ? AppTextStyles.h1 : AppTextStyles.cardTitle
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: AppTexts.l10n.destinationNotAvailableYet
                textStyle: Responsive.isDesktop ? AppTextStyles.bodyLarge : AppTextStyles.sized(AppTextStyles.bodyMedium, 13)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16
                // Up and Back go where they go from the body: the top navigation.
                function leave() {
                    if (page.onFocusTopNavigation)
                        page.onFocusTopNavigation()
                    else
                        body.forceActiveFocus()
                }
                ThemedButton {
                    id: actionButton
                    objectName: "destinationAction"
                    visible: page.actionText.length > 0
                    text: page.actionText
                    Keys.onUpPressed: parent.leave()
                    Keys.onEscapePressed: parent.leave()
                    Keys.onRightPressed: if (secondActionButton.visible) secondActionButton.forceActiveFocus()
                    onClicked: page.action()
                }
                ThemedButton {
                    id: secondActionButton
                    objectName: "destinationSecondAction"
                    visible: page.secondActionText.length > 0
                    text: page.secondActionText
                    Keys.onUpPressed: parent.leave()
                    Keys.onEscapePressed: parent.leave()
                    Keys.onLeftPressed: actionButton.forceActiveFocus()
                    onClicked: page.secondAction()
                }
            }
        }
    }
}
