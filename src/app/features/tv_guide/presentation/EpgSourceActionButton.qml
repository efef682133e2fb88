import QtQuick
import Orvik

// A button of a guide source card or of the page's header: icon and label; dimmed and out of the focus
// chain while disabled.
FocusableScaleWidget {
    id: button

    property int icon: 0
    property real iconRotation: 0
    property string label: ""
    property bool busy: false

    width: row.implicitWidth + 24
    height: 40
    focusScale: 1.04
    borderRadius: 10
    tooltip: label
    opacity: enabled ? 1 : 0.4
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: AppColors.surface2
        border.width: 1
        border.color: AppColors.border
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                visible: !button.busy
                codePoint: button.icon
                rotation: button.iconRotation
                size: 18
                color: AppColors.textPrimary
            }
            LoadingSpinner { anchors.verticalCenter: parent.verticalCenter; visible: button.busy; size: 16 }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textStyle: AppTextStyles.bodySmall
                font.bold: true
            }
        }
    }
}
