import QtQuick
import Orvik

// The amber statement that the application provides no stream, with the link to the legal mentions.
Rectangle {
    id: banner

    signal open()

    height: column.implicitHeight + 28
    radius: 14
    color: AppColors.withOpacity("#FFC107", 0.08)
    border.width: 1
    border.color: AppColors.withOpacity("#FFC107", 0.45)

    Row {
        x: 14
        y: 14
        spacing: 12
        AppIconGlyph { codePoint: AppIcons.warningCircle; size: 22; color: "#FFC107" }
        Column {
            id: column
            width: banner.width - 28 - 34
            spacing: 8
            StyledText {
                width: parent.width
                text: AppTexts.l10n.sourceComplianceNotice
                textStyle: AppTextStyles.bodySmall
                wrapMode: Text.WordWrap
            }
            SourceFormButton {
                objectName: "bannerLegalMentions"
                text: AppTexts.l10n.sourceReadLegalMentions
                highlighted: false
                horizontalPadding: 8
                verticalPadding: 4
                onActivated: banner.open()
            }
        }
    }
}
