import QtQuick
import Orvik

// The quality label of a version, upper-cased, in its colour (4K amber, FHD blue, HD slate, else grey);
// stronger on the card of the version playing now.
Rectangle {
    id: badge

    property string resolution: ""
    property color tint: "#6B7280"
    property bool selected: false

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 4
    radius: 4
    color: AppColors.withOpacity(tint, selected ? 0.2 : 0.12)
    border.width: 1
    border.color: AppColors.withOpacity(tint, selected ? 0.6 : 0.35)

    StyledText {
        id: label
        anchors.centerIn: parent
        text: badge.resolution.toUpperCase()
        textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 700, 0.5)
        color: badge.tint
    }
}
