import QtQuick
import Orvik

// The title of the series page's episode rail and, when given, the season it lists.
Row {
    id: header

    property string title: ""
    property string subtitle: ""
    property bool tv: false

    spacing: 12

    StyledText {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textStyle: AppTextStyles.tuned(AppTextStyles.sectionTitle, SeriesImmersiveRules.railTitleSize(header.tv, Responsive.tvScaleFactor), 600)
        color: Qt.rgba(1, 1, 1, 0.96)
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.36)
    }
    StyledText {
        objectName: "seriesRailSubtitle"
        anchors.verticalCenter: parent.verticalCenter
        visible: header.subtitle.trim().length > 0
        width: Math.min(implicitWidth, Math.max(0, header.width - titleText.width - header.spacing))
        text: header.subtitle
        maximumLineCount: 1
        textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 500)
        color: Qt.rgba(1, 1, 1, 0.70)
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.28)
    }
}
