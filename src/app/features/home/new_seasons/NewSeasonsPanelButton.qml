import QtQuick
import Orvik

// A compact text button of the new-seasons panel: its icon, or a small spinner while `busy`, and its label.
FocusableScaleWidget {
    id: button

    property string label: ""
    property int codePoint: AppIcons.check
    property bool busy: false

    width: content.implicitWidth + 24
    height: 36
    focusScale: 1.04
    borderRadius: 10
    tooltip: label

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: button.activeFocus ? AppColors.surface2 : "transparent"
        border.width: 1
        border.color: AppColors.border
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        Item {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            AppIconGlyph { anchors.centerIn: parent; visible: !button.busy; codePoint: button.codePoint; size: 16; color: AppColors.accent }
            LoadingSpinner { objectName: "newSeasonsSpinner"; anchors.centerIn: parent; visible: button.busy; size: 16 }
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.label
            textStyle: AppTextStyles.button
        }
    }
}
