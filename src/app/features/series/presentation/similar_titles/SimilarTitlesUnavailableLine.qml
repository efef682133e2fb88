import QtQuick
import Orvik

// The similar titles of a page could not be read: one line, "Similar content unavailable", with a
// focusable Retry (`retryRequested`).
Row {
    id: line

    property alias retryName: retryButton.objectName
    signal retryRequested()

    function focusRetry() {
        retryButton.forceActiveFocus()
    }

    spacing: 12
    AppIconGlyph {
        anchors.verticalCenter: parent.verticalCenter
        codePoint: AppIcons.warningCircle
        size: 18
        color: AppColors.textTertiary
    }
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        text: AppTexts.l10n.similarContentUnavailable
        textStyle: AppTextStyles.bodyMedium
        color: AppColors.textSecondary
    }
    ThemedButton {
        id: retryButton
        variant: "text"
        text: AppTexts.l10n.retry
        onClicked: line.retryRequested()
    }
}
