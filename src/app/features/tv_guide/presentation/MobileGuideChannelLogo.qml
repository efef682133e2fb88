import QtQuick
import Orvik

// A channel's logo in the phone guide, on a dark square; the TV glyph without a logo or when it fails.
Rectangle {
    id: logo

    property string source: ""
    property real size: 44

    width: size
    height: size
    radius: 10
    color: AppColors.surface2
    Image {
        id: picture
        anchors { fill: parent; margins: 4 }
        source: logo.source
        visible: status === Image.Ready
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: logo.size * 2
        sourceSize.height: logo.size * 2
    }
    AppIconGlyph {
        anchors.centerIn: parent
        visible: !picture.visible
        codePoint: AppIcons.television
        size: logo.size / 2
        color: AppColors.textSecondary
    }
}
