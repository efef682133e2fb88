import QtQuick
import Orvik

// One side of a game on a card: its logo, its name and, while scores show, its score.
Row {
    id: side

    property string name: ""
    property string score: ""
    property string logo: ""
    property bool dimmed: false

    spacing: 10
    height: 24

    SportsParticipantLogo {
        anchors.verticalCenter: parent.verticalCenter
        url: side.logo
    }
    StyledText {
        anchors.verticalCenter: parent.verticalCenter
        width: side.width - 32 - scoreText.implicitWidth - 8
        text: side.name
        textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 14)
        color: side.dimmed ? AppColors.textSecondary : AppColors.textPrimary
    }
    StyledText {
        id: scoreText
        anchors.verticalCenter: parent.verticalCenter
        text: side.score
        textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 14)
        color: side.dimmed ? AppColors.textSecondary : AppColors.textPrimary
    }
}
