import QtQuick
import Orvik

// A referee's card: red or yellow, 0.72 times as wide as it is high.
Rectangle {
    property bool red: false
    property real markHeight: 13

    width: markHeight * 0.72
    height: markHeight
    radius: 2
    color: red ? "#E5303A" : "#FFC107"
}
