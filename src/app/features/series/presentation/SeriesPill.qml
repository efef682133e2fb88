import QtQuick
import Orvik

// One choice of the series page's pill rows (a season, a source): filled with the accent while chosen.
FocusableScaleWidget {
    id: pill

    property string label: ""
    property bool chosen: false

    width: text.implicitWidth + 36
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
        StyledText {
            id: text
            anchors.centerIn: parent
            text: pill.label
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, pill.chosen ? 700 : 500)
            color: "white"
        }
    }
}
