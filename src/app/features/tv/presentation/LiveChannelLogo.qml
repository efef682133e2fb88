import QtQuick
import Orvik

// A channel logo on a dark square, decoded at its shown size through the image cache, without fade; the
// television icon while it loads, when it fails and when the channel has none.
Rectangle {
    id: tile

    property string source: ""
    property real size: 64

    width: size
    height: size
    radius: 8
    color: AppColors.surface2

    Image {
        id: image
        anchors.fill: parent
        anchors.margins: 4
        visible: status === Image.Ready
        source: tile.source.length > 0 ? ImageSources.logo(tile.source) : ""
        sourceSize.width: Math.ceil(tile.size * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(tile.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
    }
    AppIconGlyph {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        codePoint: AppIcons.television
        size: tile.size * 0.44
        color: AppColors.textTertiary
    }
}
