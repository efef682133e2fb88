import QtQuick
import Qt5Compat.GraphicalEffects

// What lies behind a dialog, blurred (sigma 16 by default) and dimmed.
Item {
    id: backdrop

    property Item source: null
    property real sigma: 16

    ShaderEffectSource {
        id: capture
        anchors.fill: parent
        sourceItem: backdrop.source
        live: false
        visible: false
    }
    GaussianBlur {
        anchors.fill: parent
        source: capture
        radius: backdrop.sigma * 2
        samples: 33
        deviation: backdrop.sigma
        visible: backdrop.source !== null
    }
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.35) }
}
