import QtQuick
import Orvik

// The Google button of the sign-in and registration screens: a white badge with the Google mark, then
// the label. While it is disabled it is drawn faded and does nothing.
FocusableScaleWidget {
    id: button

    property string label: ""
    signal clicked()

    focusScale: 1.02
    borderRadius: 8
    implicitHeight: 48
    tooltip: label
    onTapped: if (enabled) clicked()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: AppColors.withOpacity(AppColors.surface1, 0.9)
        border.width: 1
        border.color: AppColors.border
        opacity: button.enabled ? 1 : 0.5

        Row {
            anchors.centerIn: parent
            spacing: 12

            Rectangle {
                width: 28
                height: 28
                radius: 14
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
                GoogleLogo { anchors.centerIn: parent; size: 18 }
            }
            StyledText {
                text: button.label
                textStyle: AppTextStyles.button
                color: button.enabled ? AppColors.textPrimary : AppColors.textTertiary
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, button.width - 72)
            }
        }
    }
}
