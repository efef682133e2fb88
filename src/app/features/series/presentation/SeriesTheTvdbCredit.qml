import QtQuick
import Orvik

// The line that credits TheTVDB for a catalogue series' metadata, naming its site; OK opens the site
// in the browser.
FocusableScaleWidget {
    id: credit

    readonly property string host: DataSourceSite.theTvdbSite.replace("https://", "")
    readonly property string text: AppTexts.l10n.seriesTheTvdbCredit(host)

    objectName: "series.credit.thetvdb"
    width: line.implicitWidth + 16
    height: line.implicitHeight + 12
    focusScale: 1.0
    borderRadius: 8
    tooltip: credit.text
    Accessible.role: Accessible.Link
    Accessible.name: credit.text
    onTapped: DataSourceSite.openSite(DataSourceSite.theTvdbSite)

    Row {
        id: line
        anchors.centerIn: parent
        spacing: 6
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: credit.text
            textStyle: AppTextStyles.tuned(AppTextStyles.label, Responsive.isTV ? 15 : 13, 500)
            color: AppColors.textSecondary
        }
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.arrowSquareOut
            size: 13
            color: AppColors.textSecondary
        }
    }
}
