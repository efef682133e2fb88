import QtQuick
import Orvik

// The logo of a team, player or channel on a small rounded tile; the tile alone while it loads or
// when there is none.
Rectangle {
    property string url: ""
    property real size: 22

    width: size
    height: size
    radius: size / 4
    color: AppColors.surface2
    Image {
        anchors.fill: parent
        source: parent.url
        // Decoded at the pixels it fills on this screen, whatever the logo's own size.
        sourceSize.height: Math.round(parent.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: status === Image.Ready
    }
}
