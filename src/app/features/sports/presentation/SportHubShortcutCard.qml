import QtQuick
import Orvik

// The card that opens the Sport Hub as its own page. Up and Down are left to the page that holds it.
FocusScope {
    id: shortcut

    signal leaveRequested(int direction)

    implicitHeight: card.height + 16

    function takeFocus() {
        card.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }

    FocusableScaleWidget {
        id: card
        objectName: "sportHubShortcut"
        x: Responsive.safePadding
        y: 12
        width: shortcut.width - 2 * Responsive.safePadding
        height: Math.max(40, texts.implicitHeight) + 28
        focus: true
        focusScale: 1.02
        borderRadius: 16
        tooltip: "Sport Hub"
        onTapped: PageNavigator.openSportHubPage()
        keyHandler: function(event, pressed) {
            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
                return false
            if (pressed)
                shortcut.leaveRequested(event.key === Qt.Key_Up ? -1 : 1)
            return true
        }

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: AppColors.surface1
            border.width: 1
            border.color: AppColors.glassBorder

            Rectangle {
                id: badge
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 10
                color: AppColors.withOpacity(AppColors.accent, 0.16)
                AppIconGlyph {
                    anchors.centerIn: parent
                    codePoint: AppIcons.soccerBall
                    size: 22
                    color: AppColors.accent
                }
            }
            Column {
                id: texts
                anchors.left: badge.right
                anchors.leftMargin: 14
                anchors.right: caret.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                StyledText {
                    width: parent.width
                    text: "Sport Hub"
                    textStyle: AppTextStyles.tuned(AppTextStyles.bodyLarge, 16, Font.DemiBold)
                }
                StyledText {
                    width: parent.width
                    text: AppTexts.l10n.sportsShortcutSubtitle
                    textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
            }
            AppIconGlyph {
                id: caret
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.caretRight
                size: 18
                color: AppColors.textSecondary
            }
        }
    }
}
