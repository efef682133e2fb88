import QtQuick
import Orvik

// A small icon mark of a channel row.
Rectangle {
    property int codePoint: 0
    property color tint: AppColors.textSecondary

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    width: 26
    height: 26
    radius: 6
    color: AppColors.withOpacity(tint, 0.16)
    AppIconGlyph {
        anchors.centerIn: parent
        codePoint: parent.codePoint
        size: 16
        color: parent.tint
    }
}
