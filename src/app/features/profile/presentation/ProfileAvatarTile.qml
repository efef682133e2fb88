import QtQuick
import Orvik

// The frame of a card's avatar: a 120-pixel tile, which grows to 128 pixels with a white border while
// the card is highlighted.
Item {
    id: tile

    property bool highlighted: false
    default property alias content: clipArea.data

    width: 128
    height: 128

    Rectangle {
        anchors.centerIn: parent
        width: tile.highlighted ? 128 : 120
        height: width
        radius: tile.highlighted ? 20 : 16
        color: "transparent"
        border.width: 3
        border.color: tile.highlighted ? "white" : "transparent"
        Behavior on width { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
        Behavior on radius { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }
    }

    Item {
        id: clipArea
        anchors.centerIn: parent
        width: 120
        height: 120
    }
}
