import QtQuick
import Orvik

// The statement that the application provides no stream, with the link to the legal mentions.
Column {
    id: footnote

    property alias link: legalLink
    signal open()

    spacing: 8
    StyledText {
        width: footnote.width
        text: AppTexts.l10n.sourceComplianceNotice
        textStyle: AppTextStyles.caption
        color: AppColors.textTertiary
        wrapMode: Text.WordWrap
    }
    SourceFormButton {
        id: legalLink
        objectName: "legalMentions"
        text: AppTexts.l10n.sourceReadLegalMentions
        iconCodePoint: AppIcons.info
        highlighted: false
        horizontalPadding: 8
        verticalPadding: 6
        onActivated: footnote.open()
    }
}
