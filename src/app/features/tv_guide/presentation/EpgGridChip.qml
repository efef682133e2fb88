import QtQuick
import Orvik

// A pill chip of the grid guide's date and group strips: accent fill with dark bold text when selected.
FocusableScaleWidget {
    id: chip

    property string label: ""
    property bool compact: false

    width: text.implicitWidth + (compact ? 20 : 24)
    height: 32
    focusScale: 1.03
    borderRadius: 16
    tooltip: label
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: chip.selected ? AppColors.accent : AppColors.surface2
        border.width: 1
        border.color: chip.selected ? AppColors.accent : AppColors.border
        StyledText {
            id: text
            anchors.centerIn: parent
            text: chip.label
            font.pixelSize: 12
            font.bold: chip.selected
            font.weight: chip.selected ? Font.Bold : Font.Medium
            color: chip.selected ? AppColors.background : AppColors.textSecondary
        }
    }
}
