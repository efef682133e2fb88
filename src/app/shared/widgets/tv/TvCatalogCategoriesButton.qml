import QtQuick
import Orvik

// The categories button of the TV catalogue screens: the list glyph and the label on the second surface.
FocusableScaleWidget {
    id: button

    property string label: ""

    focusScale: 1.03
    borderRadius: 16
    tooltip: label
    implicitWidth: box.width
    implicitHeight: box.height

    Rectangle {
        id: box
        width: row.implicitWidth + 28
        height: row.implicitHeight + 20
        radius: 16
        color: AppColors.surface2
        border.width: 1
        border.color: AppColors.border
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.folderSimple
                size: 18
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                font.family: "Inter"
                font.pixelSize: 16
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
    }
}
