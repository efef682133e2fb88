import QtQuick
import Orvik

// A small pill with a source's type or state.
Rectangle {
    id: chip

    property string text: ""
    property bool bordered: false
    property bool compact: false
    property color tint: "#7EA6D8"

    width: label.implicitWidth + 16
    height: label.implicitHeight + 6
    radius: height / 2
    color: AppColors.withOpacity(chip.tint, 0.15)
    border.width: 1
    border.color: bordered ? chip.tint : AppColors.withOpacity(chip.tint, 0.6)
    StyledText {
        id: label
        anchors.centerIn: parent
        text: chip.text
        textStyle: AppTextStyles.caption
        font.pixelSize: chip.compact ? 10 : 12
        font.weight: Font.DemiBold
        color: chip.tint
    }
}
