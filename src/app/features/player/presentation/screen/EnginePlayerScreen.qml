import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The full-screen player: the video, or the error card in its place, and over it the loading view, the
// buffering mark, the controls (on-demand or live), the touch-seek feedback, the next-episode card,
// the skip button, the volume overlay and the zapping card; the dialogs over the video. Its state object
// holds the logic; this view binds to it and hands it every key, tap and wheel step.
FocusScope {
    id: screen
    objectName: "enginePlayerScreen"

    property PlayerRouteArguments request: null
    readonly property alias state: playerState
    readonly property bool refusesPop: playerState.targetReady
    readonly property bool ready: !playerState.loading && !playerState.hasError
    readonly property var controls: playerState.controls
    signal closeRequested(bool noStreamMessage)
    signal popToFirstRequested()

    function popRequested() { playerState.handleBackRequest() }
    function focusPlayPause() {
        const overlay = controlsLoader.item
        if (overlay && overlay.playPauseButton && screen.controls.visible && screen.ready &&
                DialogRoutes.autofocusOnTop(keyRoot))
            overlay.playPauseButton.forceActiveFocus()
    }
    // The player takes the keys back after its own steps (the controls hiding, a zap), but never from a
    // dialog over it: a Select pressed in the dialog would lose its release, and with it the answer. The
    // dialog gives the focus back when it closes (reclaimFocus).
    function focusKeyRoot() {
        if (DialogRoutes.autofocusOnTop(keyRoot))
            keyRoot.forceActiveFocus()
    }

    // Arrows among the controls: from the key root the focus enters at play/pause.
    function moveFocus(key) {
        const focused = screen.Window.activeFocusItem
        if (!focused || focused === keyRoot) {
            screen.focusPlayPause()
            return true
        }
        const direction = key === Qt.Key_Left ? FocusMoves.Left : key === Qt.Key_Right ? FocusMoves.Right
                        : key === Qt.Key_Up ? FocusMoves.Up : FocusMoves.Down
        return FocusMoves.moveFocusWithin(layers, focused, direction)
    }

    // A closed dialog gives the focus back to where it was, which may be gone with the controls.
    function reclaimFocus() {
        let item = screen.Window.activeFocusItem
        while (item && item !== screen)
            item = item.parent
        if (!item)
            keyRoot.forceActiveFocus()
    }
    Connections {
        target: playerState.dialogs
        function onChanged() {
            if (!playerState.dialogs.open)
                Qt.callLater(screen.reclaimFocus)
        }
    }

    EnginePlayerScreenState {
        id: playerState
        arguments: screen.request
        onCloseRequested: (noStreamMessage) => screen.closeRequested(noStreamMessage)
        onPopToFirstRequested: screen.popToFirstRequested()
    }

    Connections {
        target: playerState.controls
        function onKeyboardFocusRequested(postFrame) {
            if (postFrame)
                Qt.callLater(screen.focusKeyRoot)
            else
                screen.focusKeyRoot()
        }
        function onPlayPauseFocusRequested() { Qt.callLater(screen.focusPlayPause) }
    }
    Connections {
        target: Qt.application
        function onStateChanged() {
            switch (Qt.application.state) {
            case Qt.ApplicationActive: playerState.applicationStateChanged(1); break
            case Qt.ApplicationInactive: playerState.applicationStateChanged(2); break
            case Qt.ApplicationHidden: playerState.applicationStateChanged(3); break
            case Qt.ApplicationSuspended: playerState.applicationStateChanged(4); break
            }
        }
    }

    Rectangle { anchors.fill: parent; color: "black" }

    BusyIndicator {
        objectName: "playerTargetProgress"
        anchors.centerIn: parent
        visible: !playerState.targetReady
        running: visible
        palette.dark: AppColors.accent
    }

    Item {
        id: keyRoot
        objectName: "playerKeyRoot"
        anchors.fill: parent
        visible: playerState.targetReady
        focus: true
        // Hidden until there is something to play, it takes the keys back once it shows.
        onVisibleChanged: if (visible && screen.activeFocus) forceActiveFocus()

        Keys.onPressed: (event) => {
            const phase = event.isAutoRepeat ? 1 : 0
            const rootFocused = screen.Window.activeFocusItem === keyRoot
            const traverse = playerState.handleKey(event.key, phase, rootFocused)
            event.accepted = traverse && screen.moveFocus(event.key)
        }
        Keys.onReleased: (event) => {
            playerState.handleKey(event.key, 2, screen.Window.activeFocusItem === keyRoot)
            event.accepted = false
        }

        Item {
            id: layers
            anchors.fill: parent

            Video {
                id: video
                objectName: "playerVideo"
                anchors.fill: parent
                visible: !playerState.hasError
                controller: playerState.videoController
                fit: screen.controls.displayMode === 1 ? VideoSurface.Fill : VideoSurface.Contain
            }
            PlayerErrorCard {
                anchors.fill: parent
                visible: playerState.hasError
                playerState: playerState
            }
            Rectangle {
                anchors.fill: parent
                visible: playerState.loading && playerState.resumePromptVisible
                color: "black"
            }
            PlayerLoadingView {
                anchors.fill: parent
                visible: playerState.loading && !playerState.resumePromptVisible
                title: playerState.displayTitle
                logo: playerState.logo
                live: playerState.live
            }
            PlayerBufferingOverlay {
                anchors.centerIn: parent
                visible: playerState.buffering && screen.ready
            }
            PlayerPausedMark {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 32
                visible: screen.ready && !screen.controls.visible && !screen.controls.playing && !playerState.buffering
            }
            Loader {
                id: controlsLoader
                objectName: "playerControlsLayer"
                anchors.fill: parent
                active: screen.controls.visible && screen.ready
                sourceComponent: playerState.live ? liveControls : onDemandControls
            }
            TouchSeekFeedback {
                anchors.fill: parent
                visible: screen.controls.touchSeekDirection !== 0 && screen.ready
                direction: screen.controls.touchSeekDirection
                seconds: screen.controls.touchSeekSeconds
                tapCount: screen.controls.touchSeekTapCount
            }
            NextEpisodeCard {
                visible: playerState.nextEpisode.cardShown && playerState.nextEpisode.known && screen.ready
                nextEpisode: playerState.nextEpisode
                playing: screen.controls.playing && !playerState.buffering
                bottomInset: controlsLoader.item && controlsLoader.item.bottomBand ? controlsLoader.item.bottomBand : 0
            }
            SkipIntroButton {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 24
                shown: playerState.skip.visible && screen.ready
                label: playerState.skip.label
                onPressed: playerState.skip.press()
            }
            VolumeOverlay {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.controls.volumeOverlayVisible && screen.ready
                value: screen.controls.volumeOverlayValue
            }
            ZappingCard {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 40
                visible: playerState.zapping.overlayVisible
                zapping: playerState.zapping
            }
        }

        TapHandler {
            acceptedButtons: Qt.LeftButton
            gesturePolicy: TapHandler.DragThreshold
            onSingleTapped: screen.controls.tap()
            onDoubleTapped: (eventPoint) => {
                const type = eventPoint.device ? eventPoint.device.pointerType : PointerDevice.Generic
                const kind = type === PointerDevice.Finger ? 1 : type === PointerDevice.Pen ? 2
                           : type === PointerDevice.Eraser ? 3 : 0
                screen.controls.doubleTap(eventPoint.position.x, keyRoot.width, kind)
            }
        }
        WheelHandler {
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onWheel: (event) => screen.controls.wheel(-event.angleDelta.y, -event.pixelDelta.y)
        }
        HoverHandler {
            cursorShape: screen.controls.visible || playerState.loading || playerState.hasError ? Qt.ArrowCursor
                                                                                            : Qt.BlankCursor
            // Only a pointer that moved: the window also reports a resting pointer whenever the scene under it changes.
            property point last: Qt.point(-1, -1)
            onPointChanged: {
                const position = point.position
                const moved = position.x !== last.x || position.y !== last.y
                last = position
                if (moved && hovered && !screen.controls.visible)
                    screen.controls.hover()
            }
        }
    }

    PlayerDialogLayer {
        anchors.fill: parent
        host: playerState.dialogs
        playerState: playerState
        backdropSource: layers
    }

    Component {
        id: onDemandControls
        OnDemandControls { playerState: screen.state }
    }
    Component {
        id: liveControls
        LiveControls { playerState: screen.state }
    }
}
