import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The animated placeholder of artwork that is still loading: a lighter band sweeps diagonally across the
// second surface every 1.5 s. It stands still (a plain surface) under reduced motion and while hidden.
Item {
    id: placeholder

    property real radius: 0
    property real sweep: 0
    readonly property bool animating: visible && !AppMotion.reduced

    NumberAnimation on sweep {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: placeholder.animating
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: placeholder.radius
        color: AppColors.surface2
        visible: !placeholder.animating
    }
    LinearGradient {
        anchors.fill: parent
        visible: placeholder.animating
        source: surface
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: Math.max(0, Math.min(1, placeholder.sweep - 0.3)); color: AppColors.surface2 }
            GradientStop { position: Math.max(0, Math.min(1, placeholder.sweep)); color: AppColors.withOpacity(AppColors.surface2, 0.5) }
            GradientStop { position: Math.max(0, Math.min(1, placeholder.sweep + 0.3)); color: AppColors.surface2 }
        }
    }
}
