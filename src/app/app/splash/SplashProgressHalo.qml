import QtQuick
import Orvik

// The brand logo inside a progress ring with a soft glow and, while animations run, three "broadcast"
// waves leaving the logo; `sheen` tells the logo where its passing light band is. Without a progress value the ring spins; an error
// turns ring and glow to the error colour.
Item {
    id: halo

    property real size: 240
    // 0..1, or undefined/null while unknown.
    property var progress: null
    property bool hasError: false
    property bool animate: true
    default property alias logo: logoHolder.data

    readonly property bool hasProgress: progress !== undefined && progress !== null
    readonly property bool wantsSpin: animate && !hasProgress && !hasError
    readonly property real stroke: Math.max(3.5, Math.min(5.5, 0.02 * size))
    readonly property color glowColor: hasError ? AppColors.error : AppColors.accent
    readonly property var ringColors: hasError ? [AppColors.error, AppColors.error]
                                               : [AppColors.accentDark, AppColors.accent, AppColors.accentSecondary]
    property real shownSweep: hasProgress ? Math.max(0, Math.min(1, progress)) : 0
    property real spin: 0
    property real ambient: 0
    // Where the sheen crosses the logo: from -1.6 to 1.6 during the first 26 % of each ambient cycle,
    // none (NaN) for the rest of it or without animations.
    readonly property real sheen: {
        if (!animate || ambient >= 0.26)
            return NaN
        const u = ambient / 0.26
        const eased = u < 0.5 ? 2 * u * u : 1 - Math.pow(-2 * u + 2, 2) / 2
        return eased * 3.2 - 1.6
    }

    implicitWidth: size * 1.28
    implicitHeight: size * 1.28
    opacity: 1
    scale: 1

    Behavior on shownSweep {
        enabled: halo.animate
        NumberAnimation { duration: 450; easing.type: Easing.OutCubic }
    }

    NumberAnimation on spin {
        running: halo.wantsSpin
        from: 0; to: 1; duration: 1500
        loops: Animation.Infinite
    }
    NumberAnimation on ambient {
        running: halo.animate
        from: 0; to: 1; duration: 4200
        loops: Animation.Infinite
    }
    ParallelAnimation {
        running: halo.animate
        NumberAnimation { target: halo; property: "scale"; from: 0.82; to: 1; duration: 700; easing.type: Easing.OutCubic }
        NumberAnimation { target: halo; property: "opacity"; from: 0; to: 1; duration: 525; easing.type: Easing.OutQuad }
    }

    // Glow.
    Rectangle {
        anchors.centerIn: parent
        width: halo.size * 1.1
        height: width
        radius: width / 2
        color: "transparent"
        border.width: 18
        border.color: Qt.rgba(halo.glowColor.r, halo.glowColor.g, halo.glowColor.b, 0.08)
    }

    Canvas {
        id: waves
        anchors.fill: parent
        visible: halo.animate
        readonly property real phase: halo.ambient
        onPhaseChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const inner = 0.98 * halo.size / 2
            const outer = width / 2 - halo.stroke
            if (outer <= inner)
                return
            for (let i = 0; i < 3; ++i) {
                const wave = (i / 3 + phase) % 1
                const alpha = Math.sin(wave * Math.PI) * 0.22
                if (alpha <= 0.004)
                    continue
                ctx.strokeStyle = Qt.rgba(halo.glowColor.r, halo.glowColor.g, halo.glowColor.b, alpha)
                ctx.lineWidth = 1.6
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, inner + wave * (outer - inner), 0, 2 * Math.PI)
                ctx.stroke()
            }
        }
    }

    Canvas {
        id: ring
        objectName: halo.hasProgress ? "splash-ring-determinate"
                                     : halo.wantsSpin ? "splash-ring-indeterminate" : "splash-ring-static"
        anchors.centerIn: parent
        width: halo.size + 2 * halo.stroke + 8
        height: width
        readonly property real sweep: halo.hasProgress ? halo.shownSweep : (halo.wantsSpin ? 0.24 : 1)
        readonly property real startAngle: halo.wantsSpin ? halo.spin * 2 * Math.PI : 0
        readonly property real arcOpacity: !halo.hasProgress && halo.hasError ? 0.55 : 1
        onSweepChanged: requestPaint()
        onStartAngleChanged: requestPaint()
        onArcOpacityChanged: requestPaint()
        Connections {
            target: halo
            function onRingColorsChanged() { ring.requestPaint() }
        }
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const radius = Math.min(width, height) / 2 - halo.stroke / 2
            if (radius <= 0)
                return
            const track = AppColors.surface2
            ctx.lineWidth = halo.stroke
            ctx.strokeStyle = Qt.rgba(track.r, track.g, track.b, 0.9)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, radius, 0, 2 * Math.PI)
            ctx.stroke()
            const sweep = Math.max(0, Math.min(1, ring.sweep))
            if (sweep <= 0)
                return
            const colors = halo.ringColors
            const begin = ring.startAngle - Math.PI / 2
            const gradient = ctx.createConicalGradient(width / 2, height / 2, -begin)
            for (let i = 0; i < colors.length; ++i) {
                const c = colors[i]
                gradient.addColorStop(i / Math.max(1, colors.length - 1), Qt.rgba(c.r, c.g, c.b, c.a * ring.arcOpacity))
            }
            ctx.strokeStyle = gradient
            ctx.lineCap = "round"
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, radius, begin, begin + sweep * 2 * Math.PI, false)
            ctx.stroke()
        }
    }

    Item {
        id: logoHolder
        anchors.centerIn: parent
        width: halo.size
        height: halo.size
    }
}
