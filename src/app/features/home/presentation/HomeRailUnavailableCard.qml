import QtQuick
import Orvik

// In place of a rail whose load failed: a boxed card with the rail's title, "Error loading content" and
// a Retry button that asks the rail to load again, on every press.
FocusScope {
    id: unavailable

    property string title: ""
    signal retry()

    implicitHeight: box.height + 16

    Rectangle {
        id: box
        x: 24
        y: 8
        width: parent.width - 48
        height: column.implicitHeight + 40
        radius: 12
        color: AppColors.withOpacity(AppColors.surface1, 0.86)
        border.width: 1
        border.color: AppColors.glassBorder

        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            StyledText {
                width: parent.width
                text: unavailable.title
                textStyle: AppTextStyles.tuned(AppTextStyles.sectionTitle, 20, 800, 0.1)
                color: "white"
            }
            Item { width: 1; height: 8 }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.errorLoadingContent
                textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 14)
                color: AppColors.textSecondary
            }
            Item { width: 1; height: 12 }
            ThemedButton {
                id: retryButton
                objectName: "homeRailRetry"
                focus: true
                variant: "outlined"
                text: AppTexts.l10n.retry
                onClicked: unavailable.retry()
                contentItem: Row {
                    spacing: 8
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: AppIcons.arrowClockwise
                        size: 18
                        color: retryButton.textColor
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: retryButton.text
                        textStyle: AppTextStyles.button
                        color: retryButton.textColor
                    }
                }
            }
        }
    }
}
