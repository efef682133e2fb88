import QtQuick
import Orvik

// One choice of the series page's pill rows (a season, a source): filled with the accent while chosen,
// with its second line (a season's air date) under its label when it has one.
FocusableScaleWidget {
    id: pill

    property string label: ""
    property bool chosen: false
    property string detail: ""

    width: Math.max(text.implicitWidth, detailText.implicitWidth) + 40
    height: 40
    focusScale: 1.05
    borderRadius: 20
    tooltip: label
    selected: chosen

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: pill.chosen ? AppColors.accent : AppColors.surface2
        border.width: pill.activeFocus ? 2 : 1
        border.color: pill.activeFocus ? "white" : AppColors.border
        Column {
            anchors.centerIn: parent
            StyledText {
                id: text
                anchors.horizontalCenter: parent.horizontalCenter
                text: pill.label
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, pill.chosen ? 700 : 500)
                color: "white"
            }
            StyledText {
                id: detailText
                objectName: "seriesPillDetail"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: pill.detail.length > 0
                text: pill.detail
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 11, 500)
                color: Qt.rgba(1, 1, 1, pill.chosen ? 0.86 : 0.62)
            }
        }
    }
}
