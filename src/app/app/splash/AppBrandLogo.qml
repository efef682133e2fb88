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
            // The word's middle, (475, -165) in design units, at the middle of the mark.
            ctx.translate(0.5 * s, 0.424 * s)
            ctx.scale(0.6 * s / 800, 0.6 * s / 800)
            ctx.translate(-475, 165)
            // The wordmark "orvik" between x 0..940 and y -330..0: an o, an r, a v, an i (its dot is the
            // ball at rest) and a k. Strokes are 60 wide and every letter keeps 60 of space from the next,
            // so no two touch at any size.
            const ink = AppColors.textPrimary
            ctx.strokeStyle = ink
            ctx.lineWidth = 60
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.beginPath()
            ctx.moveTo(0, -60); ctx.lineTo(0, -140); ctx.arc(60, -140, 60, Math.PI, 0, false)
            ctx.lineTo(120, -60); ctx.arc(60, -60, 60, 0, Math.PI, false)
            ctx.moveTo(240, 0); ctx.lineTo(240, -140); ctx.arc(300, -140, 60, Math.PI, 1.75 * Math.PI, false)
            ctx.moveTo(470, -200); ctx.lineTo(535, 0); ctx.lineTo(600, -200)
            ctx.moveTo(720, -200); ctx.lineTo(720, 0)
            ctx.moveTo(840, -330); ctx.lineTo(840, 0)
            ctx.moveTo(940, -200); ctx.lineTo(850, -95)
            ctx.moveTo(885, -135); ctx.lineTo(945, 0)
            ctx.stroke()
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
