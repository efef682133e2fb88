import QtQuick
import Orvik

// A source that could not be loaded on this device: the reason and the host of its address, never more
// of the address.
Rectangle {
    id: notice

    property var source: ({})

    visible: source.hasLoadError === true
    height: visible ? column.implicitHeight + 24 : 0
    radius: 12
    color: AppColors.withOpacity("#CF6679", 0.10)
    border.width: 1
    border.color: AppColors.withOpacity("#CF6679", 0.5)
    Row {
        x: 12
        y: 12
        spacing: 10
        AppIconGlyph { codePoint: AppIcons.warning; size: 20; color: "#CF6679" }
        Column {
            id: column
            width: notice.width - 24 - 30
            spacing: 4
            StyledText { text: AppTexts.l10n.sourceLoadFailureTitle; textStyle: AppTextStyles.label; font.weight: Font.Bold; color: "#CF6679" }
            StyledText { width: parent.width; text: notice.source.loadErrorText || ""; textStyle: AppTextStyles.bodySmall; wrapMode: Text.WordWrap }
            StyledText {
                visible: (notice.source.loadErrorHost || "").length > 0
                width: parent.width
                text: notice.source.loadErrorHost || ""
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
                elide: Text.ElideRight
            }
        }
    }
}
