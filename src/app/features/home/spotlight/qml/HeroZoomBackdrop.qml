import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The hero's backdrop image, cropped to cover the block and slowly zooming in and out (20 s each way,
// 1.0 to 1.07) while the block is on screen. The zoom pauses where it is once the block has scrolled
// out above the screen and resumes when it comes back; with reduced motion it does not run and the
// image stands still. While loading a dark surface shows, on failure a dark gradient with the films
// glyph.
Item {
    id: backdrop

    property string imageUrl: ""
    // The nearest scrollable around the banner; found by walking up the parents.
    readonly property Flickable scroller: nearestFlickable(parent)
    property bool scrolledOut: false
    readonly property bool zooming: !AppMotion.reduced && image.status === Image.Ready

    function nearestFlickable(item) {
        for (let node = item; node; node = node.parent)
            if (node instanceof Flickable)
                return node
        return null
    }
    function testOnScreen() {
        scrolledOut = mapToItem(null, 0, height).y <= 0
    }

    clip: true
    onImageUrlChanged: {
        zoom.stop()
        image.scale = 1
        syncZoom()
    }
    onZoomingChanged: syncZoom()
    onScrolledOutChanged: syncZoom()
    Component.onCompleted: testOnScreen()

    function syncZoom() {
        if (!zooming) {
            zoom.stop()
            image.scale = 1
        } else if (!zoom.running) {
            zoom.start()
        }
        zoom.paused = zoom.running && scrolledOut
    }

    Connections {
        target: backdrop.scroller
        function onContentYChanged() { backdrop.testOnScreen() }
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.surface1
        visible: image.status !== Image.Ready && image.status !== Image.Error
    }
    LinearGradient {
        objectName: "backdropFailed"
        anchors.fill: parent
        visible: image.status === Image.Error
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.surface2 }
            GradientStop { position: 1; color: AppColors.background }
        }
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: AppIcons.filmStrip
            size: 120
            color: AppColors.textTertiary
        }
    }
    Image {
        id: image
        objectName: "zoomImage"
        anchors.fill: parent
        source: backdrop.imageUrl.length > 0 ? ImageSources.cached(backdrop.imageUrl) : ""
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 800
        // The zoom only moves this image's own node; an offscreen layer would add a texture the size of
        // the banner and a second resampling of the picture, and save no drawing.
        transformOrigin: Item.Center
        opacity: status === Image.Ready ? 1 : 0
        MotionBehavior on opacity { NumberAnimation { duration: 400 } }
    }
    SequentialAnimation {
        id: zoom
        objectName: "zoomAnimation"
        loops: Animation.Infinite
        NumberAnimation { target: image; property: "scale"; from: 1; to: 1.07; duration: 20000; easing.type: Easing.InOutQuad }
        NumberAnimation { target: image; property: "scale"; from: 1.07; to: 1; duration: 20000; easing.type: Easing.InOutQuad }
    }
}
