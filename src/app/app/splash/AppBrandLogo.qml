import QtQuick
import Orvik

// The brand mark: the wordmark with its ball. In the intro the ball falls ("drop") or hops ("hop")
// onto the wordmark, squashing at each landing, and comes to rest as the dot of the mark. The intro
// waits for six smooth frames after its start delay (3 s at most), so that it does not play during
// the heavy first frames; `introComplete` follows once, at its end (at once without an intro).
Item {
    id: logo

    // "none", "hop" or "drop".
    property string intro: "hop"
    property int startDelay: 350
    property int maxStartWait: 3000
    property real time: -1
    property bool reported: false
    // The position of a light band crossing the mark (-1.6 .. 1.6 across it), NaN for none.
    property real sheen: NaN

    signal introComplete()

    function report() {
        if (reported)
            return
        reported = true
        introComplete()
    }

    implicitWidth: 240
    implicitHeight: 240
    Accessible.ignored: true

    BrandLogoMotionModel {
        id: motion
        intro: logo.intro
    }

    readonly property bool hasMotion: motion.durationMs > 0 && !AppMotion.reduced
    readonly property var pose: hasMotion && time < motion.durationMs ? motion.poseAt(time) : motion.poseAt(1e9)

    NumberAnimation {
        id: introAnimation
        target: logo
        property: "time"
        from: 0
        to: motion.durationMs
        duration: motion.durationMs
        onFinished: logo.report()
    }

    FrameAnimation {
        id: gate
        property real elapsed: 0
        property real lastTick: -1
        property int smoothFrames: 0
        running: logo.hasMotion
        onTriggered: {
            elapsed += frameTime * 1000
            if (lastTick >= 0) {
                if (elapsed - lastTick > 34)
                    smoothFrames = 0
                else
                    smoothFrames += 1
            }
            lastTick = elapsed
            if ((elapsed >= logo.startDelay && smoothFrames >= 6) || elapsed >= logo.maxStartWait) {
                running = false
                introAnimation.start()
            }
        }
    }

    Component.onCompleted: if (!hasMotion) Qt.callLater(report)
    onHasMotionChanged: if (!hasMotion) { gate.running = false; introAnimation.complete(); Qt.callLater(report) }

    Canvas {
        id: mark
        anchors.fill: parent
        readonly property var ball: logo.pose
        onBallChanged: requestPaint()
        readonly property real sheen: logo.sheen
        onSheenChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const s = Math.min(width, height)
            ctx.save()
            ctx.translate(0.17 * s, 0.2794 * s)
            ctx.scale(0.66 * s / 800, 0.66 * s / 800)
            ctx.translate(40, 340)
            // The wordmark between x 0..730 and y -330..0: an i (its dot is the ball at rest), an n on both
            // its legs, a v, a dotted i and an l. Strokes are 60 wide and every letter keeps 60 of space
            // from the next, so no two touch at any size.
            const ink = AppColors.textPrimary
            ctx.strokeStyle = ink
            ctx.lineWidth = 60
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(0, -200); ctx.lineTo(0, 0)
            ctx.moveTo(120, 0); ctx.lineTo(120, -140); ctx.arc(180, -140, 60, Math.PI, 0, false); ctx.lineTo(240, 0)
            ctx.moveTo(360, -200); ctx.lineTo(425, 0); ctx.lineTo(490, -200)
            ctx.moveTo(610, -200); ctx.lineTo(610, 0)
            ctx.moveTo(730, -330); ctx.lineTo(730, 0)
            ctx.stroke()
            // A stroke of no length paints nothing: the second i's dot is a disc.
            ctx.fillStyle = ink
            ctx.beginPath()
            ctx.arc(610, -300, 30, 0, 2 * Math.PI)
            ctx.fill()
            const b = mark.ball
            if (b && b.opacity > 0) {
                ctx.translate(b.x, b.y + 38)
                ctx.scale(b.scaleX, b.scaleY)
                const accent = AppColors.accent
                ctx.fillStyle = Qt.rgba(accent.r, accent.g, accent.b, accent.a * b.opacity)
                ctx.beginPath()
                ctx.arc(0, -38, 38, 0, 2 * Math.PI)
                ctx.fill()
            }
            ctx.restore()
            if (!isNaN(mark.sheen)) {
                // Only where the mark is drawn.
                ctx.globalCompositeOperation = "source-atop"
                const centre = (mark.sheen + 1) / 2
                const band = ctx.createLinearGradient((centre - 0.225) * width, 0.1 * height, (centre + 0.225) * width, 0.9 * height)
                band.addColorStop(0, Qt.rgba(1, 1, 1, 0))
                band.addColorStop(0.5, Qt.rgba(1, 1, 1, 0.42))
                band.addColorStop(1, Qt.rgba(1, 1, 1, 0))
                ctx.fillStyle = band
                ctx.fillRect(0, 0, width, height)
                ctx.globalCompositeOperation = "source-over"
            }
        }
    }
}
