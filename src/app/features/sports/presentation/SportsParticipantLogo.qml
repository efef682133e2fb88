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
        anchors.margins: 2
        source: parent.url
        sourceSize.width: parent.size * 2
        sourceSize.height: parent.size * 2
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: status === Image.Ready
    }
}
