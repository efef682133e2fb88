import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The full-window backdrop of the immersive home: the spotlight's image, cover-fit and decoded at the
// width the spotlight warms, cross-faded over 200 ms when its view identity (key and address) changes,
// so a richer presentation of the same title and image does not flicker. A dark diagonal gradient shows
// without an image, while it loads and when it fails. Children (the trailer layer) lie between the image
// and the shades, which lighten while the trailer plays cinematic.
//
// While it stands still (no trailer, no cross-fade) the picture and its shades are drawn once into a
// cached layer: each frame of the home then covers the window once for its backdrop, not once for the
// picture and again for each shade.
Item {
    id: backdrop

    property HomeSpotlight spotlight: null
    default property alias between: middle.data
    readonly property var presentation: spotlight ? spotlight.presentation : ({})
    readonly property string imageUrl: presentation.backdropUrl || ""
    readonly property string viewKey: HeroBannerRules.backdropViewKey(presentation.key || "", imageUrl)
    property bool showingFirst: true
    readonly property bool still: !first.fading && !second.fading && !(spotlight && spotlight.previewVideo)

    clip: true
    layer.enabled: still
    onViewKeyChanged: {
        const front = showingFirst ? first : second
        if (front.viewKey === viewKey)
            return
        const back = showingFirst ? second : first
        back.viewKey = viewKey
        back.address = imageUrl
        showingFirst = !showingFirst
    }
    Component.onCompleted: {
        if (first.viewKey.length > 0 || second.viewKey.length > 0)
            return
        first.viewKey = viewKey
        first.address = imageUrl
    }

    component View: Item {
        property string viewKey: ""
        property string address: ""
        property bool front: false
        objectName: viewKey
        anchors.fill: parent
        opacity: front ? 1 : 0
        visible: opacity > 0
        readonly property bool fading: fade.running
        MotionBehavior on opacity { NumberAnimation { id: fade; duration: 200; easing.type: Easing.OutCubic } }
        // From the top left corner to the bottom right one.
        LinearGradient {
            objectName: "spotlightBackdropFallback"
            anchors.fill: parent
            visible: image.status !== Image.Ready
            start: Qt.point(0, 0)
            end: Qt.point(width, height)
            gradient: Gradient {
                GradientStop { position: 0; color: "#141821" }
                GradientStop { position: 1; color: AppColors.background }
            }
        }
        Image {
            id: image
            anchors.fill: parent
            visible: status === Image.Ready
            source: parent.address.length > 0 ? ImageSources.cached(parent.address) : ""
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 800
            onStatusChanged: if (status === Image.Ready && backdrop.spotlight) backdrop.spotlight.backdropImageReady(parent.address)
        }
    }
    // Frames are only listened to while the spotlight measures how soon its backdrop is seen.
    Connections {
        target: backdrop.Window.window
        enabled: !!backdrop.spotlight && backdrop.spotlight.paintProbeWaiting
        function onFrameSwapped() { backdrop.spotlight.backdropFramePainted() }
    }
    View { id: first; front: backdrop.showingFirst }
    View { id: second; front: !backdrop.showingFirst }

    Item {
        id: middle
        anchors.fill: parent
    }

    Item {
        objectName: "backdropShades"
        anchors.fill: parent
        opacity: backdrop.spotlight && backdrop.spotlight.cinematic ? 0.45 : 1
        MotionBehavior on opacity { NumberAnimation { duration: 600; easing.type: Easing.InOutQuad } }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.06) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.54) }
            }
        }
        // Transparent from two thirds of the width: only that part is drawn.
        Rectangle {
            width: parent.width * 0.667
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.62) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }
}
