import QtQuick

// The root view. Its gate chain (sign-in, profile, offline, sources, splash) is not built yet, so it
// shows the product name only.
Rectangle {
    color: "#0B0B0F"

    Text {
        anchors.centerIn: parent
        text: "Orvik Player"
        color: "#FFFFFF"
        font.pixelSize: 48
        font.weight: Font.DemiBold
    }
}
