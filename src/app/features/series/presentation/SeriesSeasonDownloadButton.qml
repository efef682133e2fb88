import QtQuick
import Orvik

// The download button of the season shown, at the end of the episode rail's header.
FocusableScaleWidget {
    id: button

    objectName: "seriesSeasonDownload"
    width: 40
    height: 40
    borderRadius: 20
    tooltip: AppTexts.l10n.seriesDownloadSeason

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: AppColors.withOpacity("white", button.activeFocus ? 0.22 : 0.08)
        border.width: button.activeFocus ? 2 : 0
        border.color: "white"
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: AppIcons.downloadSimple
            size: 20
            color: AppColors.withOpacity("white", 0.72)
        }
    }
}
