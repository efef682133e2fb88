import QtQuick
import Orvik

// Wraps the home's rails: while the hero plays cinematic they fade out and slide down by 8 % of their
// height, and no pointer reaches them; they come back when it ends. The focus stays where it was, so
// the first key after the cinematic state finds the card it left.
Item {
    id: veil

    property bool cinematic: false
    default property alias content: body.data

    Item {
        id: body
        objectName: "homeCinematicVeilBody"
        width: veil.width
        height: veil.height
        y: veil.cinematic ? veil.height * 0.08 : 0
        opacity: veil.cinematic ? 0 : 1
        MotionBehavior on y { NumberAnimation { duration: 600; easing.type: Easing.InOutCubic } }
        MotionBehavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.InOutCubic } }
    }
    // Takes every press, wheel turn and hover while the rails are veiled.
    MouseArea {
        anchors.fill: parent
        enabled: veil.cinematic
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
