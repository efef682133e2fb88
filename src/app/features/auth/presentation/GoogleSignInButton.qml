import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The Google button of the sign-in and registration screens: a white badge with the Google mark, then
// the label. Without an action (`enabled: false`) it is drawn disabled and does nothing.
AbstractButton {
    id: button

    property string label: ""

    implicitHeight: 48
    focusPolicy: Qt.StrongFocus
    scale: activeFocus ? 1.02 : 1
    Behavior on scale { NumberAnimation { duration: 120 } }
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.name: label

    background: Rectangle {
        radius: 8
        color: button.down ? AppColors.surface2 : AppColors.withOpacity(AppColors.surface1, 0.9)
        border.width: button.activeFocus && AppTheme.showsFocusRing ? AppTheme.focusRingWidth : 1
        border.color: button.activeFocus && AppTheme.showsFocusRing ? AppColors.focusBorder : AppColors.border
        opacity: button.enabled ? 1 : 0.5
    }

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 12
            width: Math.min(implicitWidth, parent.width - 16)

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
