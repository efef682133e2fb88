import QtQuick
import QtQuick.Shapes

// The multi-colour "G" mark of Google, drawn at `size` logical pixels.
Item {
    id: logo

    property real size: 18
    readonly property real ring: size * 0.36
    readonly property real stroke: size * 0.2

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    component Arc: ShapePath {
        property real from: 0
        property real sweep: 90
        fillColor: "transparent"
        strokeWidth: logo.stroke
        capStyle: ShapePath.FlatCap
        PathAngleArc {
            centerX: logo.size / 2
            centerY: logo.size / 2
            radiusX: logo.ring
            radiusY: logo.ring
            startAngle: from
            sweepAngle: sweep
        }
    }

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        Arc { strokeColor: "#4285F4"; from: -8; sweep: 53 }
        Arc { strokeColor: "#34A853"; from: 45; sweep: 90 }
        Arc { strokeColor: "#FBBC05"; from: 135; sweep: 65 }
        Arc { strokeColor: "#EA4335"; from: 200; sweep: 115 }
        ShapePath {
            strokeColor: "transparent"
            fillColor: "#4285F4"
            startX: logo.size / 2
            startY: logo.size / 2 - logo.stroke / 2
            PathLine { x: logo.size / 2 + logo.ring + logo.stroke / 2; y: logo.size / 2 - logo.stroke / 2 }
            PathLine { x: logo.size / 2 + logo.ring + logo.stroke / 2; y: logo.size / 2 + logo.stroke / 2 }
            PathLine { x: logo.size / 2; y: logo.size / 2 + logo.stroke / 2 }
        }
    }
}
