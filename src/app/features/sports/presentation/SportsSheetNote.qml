import QtQuick
import Orvik

// The one-line note a sports sheet shows in place of its content.
StyledText {
    wrapMode: Text.WordWrap
    textStyle: AppTextStyles.bodySmall
    color: AppColors.textSecondary
}
