import QtQuick
import Orvik

// A small capitalised caption of the phone category sheet.
StyledText {
    property string title: ""

    text: title
    textStyle: AppTextStyles.tuned(AppTextStyles.caption, 11, 700, 1.2)
    color: AppColors.withOpacity(AppColors.textSecondary, 0.65)
    leftPadding: 20
    rightPadding: 20
    topPadding: 14
    bottomPadding: 8
}
