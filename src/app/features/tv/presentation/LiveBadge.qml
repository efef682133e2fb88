import QtQuick
import Orvik

// "EN DIRECT" / "LIVE" in small bold white capitals on a red box.
Rectangle {
    width: label.implicitWidth + 12
    height: 20
    radius: 4
    color: AppColors.liveBadge

    StyledText {
        id: label
        anchors.centerIn: parent
        text: AppTexts.l10n.liveBadgeLabel
        textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 800)
        color: "white"
    }
}
