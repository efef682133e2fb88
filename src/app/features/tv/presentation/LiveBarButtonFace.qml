import QtQuick
import Orvik

// The square face of a button of the Live TV search bar.
Rectangle {
    property int codePoint: 0
    property bool active: false

    width: parent ? parent.width : 56
    height: parent ? parent.height : 56
    radius: 12
    color: active ? AppColors.withOpacity(AppColors.textPrimary, 0.10) : AppColors.surface1
    border.width: 1
    border.color: AppColors.border
    AppIconGlyph {
        anchors.centerIn: parent
        codePoint: parent.codePoint
        size: 22
        color: AppColors.textPrimary
    }
}
