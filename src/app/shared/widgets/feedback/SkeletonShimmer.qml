import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// Makes a skeleton shimmer: a lighter band sweeps across its shapes. Under reduced motion, or while
// hidden, the shapes stand still.
Item {
    id: shimmer

    default property alias content: shapes.data
    property real sweep: 0
    readonly property bool animating: visible && !AppMotion.reduced

    Item {
        id: shapes
        anchors.fill: parent
    }
    NumberAnimation on sweep {
        from: -0.4
        to: 1.4
        duration: 1500
        loops: Animation.Infinite
        running: shimmer.animating
    }
    LinearGradient {
        id: band
        anchors.fill: parent
        visible: false
        start: Qt.point(0, 0)
        end: Qt.point(width, 0)
        gradient: Gradient {
            GradientStop { position: Math.max(0, shimmer.sweep - 0.2); color: "transparent" }
            GradientStop { position: Math.max(0, Math.min(1, shimmer.sweep)); color: AppColors.withOpacity("white", 0.06) }
            GradientStop { position: Math.min(1, shimmer.sweep + 0.2); color: "transparent" }
        }
    }
    OpacityMask {
        anchors.fill: parent
        visible: shimmer.animating
        source: band
        maskSource: shapes
    }
}
