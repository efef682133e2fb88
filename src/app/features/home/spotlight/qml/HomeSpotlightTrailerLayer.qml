import QtQuick
import Orvik

// The spotlight's trailer over its backdrop: the open preview session's picture, transparent while it
// starts and faded in over 800 ms once it plays (at once with reduced motion). It never takes pointer
// input; when the preview ends the picture goes without a fade. It also tells the spotlight when the
// home stops being seen: the window left the foreground, or the layer itself is hidden (a page opened
// over the home), and when the focus stands on a rail's "See all" card, where no trailer plays.
Item {
    id: layer

    property HomeSpotlight spotlight: null
    readonly property bool seen: visible && Qt.application.state === Qt.ApplicationActive
    readonly property bool focusOnSeeAll: !!Window.activeFocusItem && CarouselFocus.primaryFocusIsOnSeeAll(Window.window)

    enabled: false
    onSeenChanged: if (spotlight) spotlight.setRouteVisible(seen)

    Binding {
        target: layer.spotlight
        when: !!layer.spotlight
        property: "focusOnSeeAll"
        value: layer.focusOnSeeAll
    }

    Loader {
        anchors.fill: parent
        active: !!layer.spotlight && !!layer.spotlight.previewVideo
        sourceComponent: VideoSurface {
            objectName: "heroTrailerVideo"
            // The spotlight can go before the loader lets its picture go (the home being torn down).
            output: layer.spotlight ? layer.spotlight.previewVideo : null
            fit: VideoSurface.Cover
            opacity: layer.spotlight && layer.spotlight.previewHasVideo ? 1 : 0
            MotionBehavior on opacity { NumberAnimation { duration: 800; easing.type: Easing.InOutQuad } }
        }
    }
}
