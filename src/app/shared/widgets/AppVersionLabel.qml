import QtQuick
import Orvik

// The application's version, small and centred: "v" + version + "+" + build number.
StyledText {
    text: AppPackageInfo.versionLabel
    textStyle: AppTextStyles.caption
    color: AppColors.textTertiary
    horizontalAlignment: Text.AlignHCenter
}
