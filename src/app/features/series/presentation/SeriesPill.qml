import QtQuick
import Orvik

// One choice of the series page's pill rows (a season, a source): filled with the accent gradient
// while chosen, with its second line (a season's air date) under its label when it has one.
FocusableScaleWidget {
    id: pill

    property string label: ""
    property bool chosen: false
    property string detail: ""

    width: Math.max(text.implicitWidth, detailText.implicitWidth) + 40
    height: 40
    focusScale: 1.05
    borderRadius: height / 2
    tooltip: label
    selected: chosen

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: AppColors.surface2
        border.width: pill.activeFocus ? 2 : pill.chosen ? 0 : 1.5
        border.color: pill.activeFocus ? "white" : AppColors.border
        // The chosen pill fades in its accent gradient.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            opacity: pill.chosen ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: AppMotion.duration(250); easing.type: Easing.OutCubic } }
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: AppColors.accent }
                GradientStop { position: 1.0; color: AppColors.accentDark }
            }
        }
        Column {
            anchors.centerIn: parent
            StyledText {
                id: text
                anchors.horizontalCenter: parent.horizontalCenter
                text: pill.label
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, pill.chosen ? 700 : 500)
                color: pill.chosen ? "white" : AppColors.textPrimary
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
