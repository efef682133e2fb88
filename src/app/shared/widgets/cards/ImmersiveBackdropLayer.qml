import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The backdrop of a large-screen detail page: the title's image across the whole page at a resolution
// that suits the screen, cross-faded over 350 ms when it changes, darkened by fixed shades on the side
// where the content stands (`contentOnRight` for a poster on the left). Without an address, or while
// it loads or when it fails, a flat page-colour fill.
Item {
    id: layer

    property string backdropUrl: ""
    property bool contentOnRight: false
    readonly property string requestUrl: ImmersiveBackdropRules.requestUrl(backdropUrl, Responsive.screenWidth)
    readonly property bool hasImage: requestUrl.length > 0
    // What the base shows: the address, or "immersive-backdrop-fallback" for the flat fill.
    readonly property string identity: hasImage ? requestUrl : "immersive-backdrop-fallback"
    property bool showingFirst: true

    clip: true
    onIdentityChanged: {
        const target = showingFirst ? second : first
        target.address = hasImage ? requestUrl : ""
        showingFirst = !showingFirst
    }
    Component.onCompleted: first.address = hasImage ? requestUrl : ""

    component Base: Item {
        property string address: ""
        property bool front: false
        anchors.fill: parent
        opacity: front ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: AppMotion.duration(350); easing.type: Easing.OutCubic } }
        Rectangle { anchors.fill: parent; color: AppColors.background }
        Image {
            anchors.fill: parent
            visible: status === Image.Ready
            source: parent.address.length > 0 ? ImageSources.cached(parent.address) : ""
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: ImmersiveBackdropRules.decodeWidth(Responsive.screenWidth, Responsive.screenHeight,
                                                                 Screen.devicePixelRatio)
        }
    }
    Base { id: first; front: layer.showingFirst }
    Base { id: second; front: !layer.showingFirst }

    Item {
        anchors.fill: parent
        visible: layer.hasImage
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.08) }
                GradientStop { position: 0.18; color: Qt.rgba(0, 0, 0, 0.18) }
                GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.46) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.9) }
            }
        }
        Rectangle {
            visible: !layer.contentOnRight
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.86) }
                GradientStop { position: 0.36; color: Qt.rgba(0, 0, 0, 0.58) }
                GradientStop { position: 0.68; color: Qt.rgba(0, 0, 0, 0.2) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        Rectangle {
            visible: layer.contentOnRight
            anchors.right: parent.right
            width: parent.width * 0.58
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.34; color: Qt.rgba(0, 0, 0, 0.2) }
                GradientStop { position: 0.7; color: Qt.rgba(0, 0, 0, 0.48) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.78) }
            }
        }
        RadialShade {
            visible: layer.contentOnRight
            width: parent.width * 0.4
            height: parent.height * 0.62
            x: (parent.width - width) * (1 + 0.62) / 2
            y: (parent.height - height) * (1 - 0.08) / 2
            centreX: 0.3
            centreY: -0.1
            reach: 1.02
            inner: 0.22
            middle: 0.08
            middleAt: 0.42
        }
        RadialShade {
            visible: layer.contentOnRight
            width: parent.width * 0.48
            height: parent.height * 0.42
            y: parent.height - height
            centreX: -0.72
            centreY: 0.86
            reach: 1.08
            inner: 0.32
            middle: 0.14
            middleAt: 0.46
        }
    }

    // A radial shade of black; centre and reach in box-relative units (-1..1, radius 1 = half the box).
    component RadialShade: RadialGradient {
        property real centreX: 0
        property real centreY: 0
        property real reach: 1
        property real inner: 0
        property real middle: 0
        property real middleAt: 0.5
        horizontalOffset: width * centreX / 2
        verticalOffset: height * centreY / 2
        horizontalRadius: Math.min(width, height) / 2 * reach
        verticalRadius: horizontalRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, inner) }
            GradientStop { position: middleAt; color: Qt.rgba(0, 0, 0, middle) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}
