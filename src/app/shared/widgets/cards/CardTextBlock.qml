import QtQuick
import Orvik

// The caption under a card's image: the title (18 px semi-bold, or 15 px compact) on at most
// `maxTitleLines` lines and, when given, the subtitle on one line, both centred or aligned to the start.
Column {
    id: block

    property string title: ""
    property string subtitle: ""
    property bool centred: true
    property bool compact: false
    property int maxTitleLines: 1

    spacing: 2
    leftPadding: 4
    rightPadding: 4

    StyledText {
        objectName: "cardCaptionTitle"
        width: block.width - 8
        text: block.title
        textStyle: block.compact ? AppTextStyles.sized(AppTextStyles.cardTitle, 15) : AppTextStyles.cardTitle
        lineHeight: block.compact ? 1.15 : 1.4
        color: DeriroDedavorScope.active ? "#F4F1EA" : AppColors.textPrimary
        horizontalAlignment: block.centred ? Text.AlignHCenter : Text.AlignLeft
        wrapMode: Text.WordWrap
        maximumLineCount: block.maxTitleLines
    }
    StyledText {
        visible: block.subtitle.length > 0
        width: block.width - 8
        text: block.subtitle
        textStyle: AppTextStyles.sized(AppTextStyles.smallInfo, block.compact ? 12 : 14)
        lineHeight: block.compact ? 1.2 : 1.4
        color: AppColors.textSecondary
        horizontalAlignment: block.centred ? Text.AlignHCenter : Text.AlignLeft
    }
}
