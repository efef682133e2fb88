import QtQuick
import Orvik

// The product's mark on the account and first-launch screens, drawn square at `size`.
Item {
    id: mark

    property real size: 180

    implicitWidth: size
    implicitHeight: size
    Accessible.name: "Orvik Player"

    Rectangle {
        anchors.centerIn: parent
        width: mark.size * 0.78
        height: width
        radius: width * 0.28
        gradient: Gradient {
            GradientStop { position: 0.0; color: AppColors.accent }
            GradientStop { position: 1.0; color: AppColors.accentDark }
        }

        Canvas {
            anchors.centerIn: parent
            width: parent.width * 0.42
            height: width
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = "#F4F1EA"
                ctx.beginPath()
                ctx.moveTo(width * 0.18, 0)
                ctx.lineTo(width, height / 2)
                ctx.lineTo(width * 0.18, height)
                ctx.closePath()
                ctx.fill()
            }
        }
    }
}
