import QtQuick
import Orvik

// A rail whose load failed: its title over a card that says so, with a Retry that loads it again.
FocusScope {
    id: unavailable

    property string title: ""
    signal retry()

    implicitHeight: heading.height + 12 + panel.height

    StyledText {
        id: heading
        x: Responsive.safePadding
        width: parent.width - 2 * Responsive.safePadding
        text: unavailable.title
        textStyle: AppTextStyles.tuned(AppTextStyles.sectionTitle, 20, 800, 0.1)
        color: "white"
    }
    Rectangle {
        id: panel
        x: Responsive.safePadding
        y: heading.height + 12
        width: Math.min(parent.width - 2 * Responsive.safePadding, 520)
        height: 132
        radius: 16
        color: AppColors.withOpacity(AppColors.surface1, 0.86)
        border.width: 1
        border.color: AppColors.glassBorder

        Column {
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: AppIcons.warningCircle
                size: 28
                color: AppColors.textSecondary
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.errorLoadingContent
                textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 14)
                color: AppColors.textSecondary
            }
            Item { width: 1; height: 4 }
            ThemedButton {
                objectName: "homeRailRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                focus: true
                variant: "outlined"
                text: AppTexts.l10n.retry
                onClicked: unavailable.retry()
            }
        }
    }
}
