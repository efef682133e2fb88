import QtQuick
import QtQuick.Shapes
import Orvik

// The ring of a download on its way: it fills with the share received (`progress`, 0..1) in `tone`;
// a download that has not said its size yet turns a quarter ring.
Shape {
    id: ring

    property real progress: 0
    property color tone: AppColors.accent
    property real size: 16
    readonly property real radius: size / 2 - 1

    width: size
    height: size
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: "transparent"
        strokeColor: AppColors.withOpacity(ring.tone, 0.25)
        strokeWidth: 2
        PathAngleArc { centerX: ring.size / 2; centerY: ring.size / 2; radiusX: ring.radius; radiusY: ring.radius; startAngle: 0; sweepAngle: 360 }
    }
    ShapePath {
        fillColor: "transparent"
        strokeColor: ring.tone
        strokeWidth: 2
        capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: ring.size / 2; centerY: ring.size / 2; radiusX: ring.radius; radiusY: ring.radius
            startAngle: -90
            sweepAngle: ring.progress > 0 ? 360 * ring.progress : 90
        }
    }
    // Animated on the GUI thread: a render-thread animator whose item goes while it runs crashes Qt 6.4.
    RotationAnimation on rotation {
        running: ring.visible && ring.progress <= 0
        from: 0; to: 360; duration: 1000
        loops: Animation.Infinite
        onStopped: ring.rotation = 0
    }
}
