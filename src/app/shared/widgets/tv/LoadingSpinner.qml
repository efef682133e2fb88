import QtQuick
import QtQuick.Shapes
import Orvik

// A small circular progress spinner: a three-quarter arc turning once a second.
Item {
    id: spinner

    property real size: 22
    property real strokeWidth: 2.5
    property color color: AppColors.accent
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar

    // Drawn through a layer of its own: built the first time the spinner shows, as many wait hidden
    // for a load that seldom comes.
    Loader {
        anchors.fill: parent
        active: spinner.visible
        onLoaded: active = true
        sourceComponent: Shape {
            layer.enabled: true
            layer.samples: 4
            ShapePath {
                strokeColor: spinner.color
                strokeWidth: spinner.strokeWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: spinner.size / 2
                    centerY: spinner.size / 2
                    radiusX: (spinner.size - spinner.strokeWidth) / 2
                    radiusY: radiusX
                    startAngle: -90
                    sweepAngle: 270
                }
            }
            // Animated on the GUI thread: a render-thread animator whose item goes while it runs crashes Qt 6.4.
            RotationAnimation on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: spinner.running && !AppMotion.reduced
            }
        }
    }
}
