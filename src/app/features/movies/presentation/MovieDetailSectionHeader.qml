import QtQuick
import Orvik

// The title over a section of the desktop film page (its cast, its similar titles).
StyledText {
    property real size: 18

    textStyle: AppTextStyles.tuned(AppTextStyles.h2, size, 600)
    color: AppColors.textPrimary
}
