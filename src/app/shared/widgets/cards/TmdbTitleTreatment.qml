import QtQuick
import Orvik

// A title as its logo image when one is given, else as the caller's text (`fallback`). The logo fades in
// (over 200 ms unless `fadeDuration` says otherwise); while it loads the box stays empty, or shows the fallback with `showFallbackWhileLoading`;
// when it fails the fallback takes its place. One accessible node labelled with the title.
Item {
    id: treatment

    property string title: ""
    property string logoUrl: ""
    property Component fallback: null
    property real logoWidth: 320
    property real logoHeight: 64
    property int alignment: Qt.AlignLeft | Qt.AlignVCenter
    property bool heading: false
    property bool showFallbackWhileLoading: false
    property int fadeDuration: 200
    // Decodes the logo at this width; 0 decodes it at the box's height.
    property real decodeWidth: 0
    readonly property bool hasLogo: logoUrl.trim().length > 0
    readonly property bool logoShown: hasLogo && logo.status === Image.Ready
    readonly property bool fallbackShown: !hasLogo || logo.status === Image.Error
                                          || (logo.status !== Image.Ready && showFallbackWhileLoading)

    implicitWidth: logoWidth
    implicitHeight: fallbackShown ? fallbackLoader.height : logoHeight
    Accessible.role: logoShown ? Accessible.Graphic : (heading ? Accessible.Heading : Accessible.StaticText)
    Accessible.name: title

    Image {
        id: logo
        objectName: "titleLogo"
        width: treatment.logoWidth
        height: treatment.logoHeight
        x: (treatment.alignment & Qt.AlignHCenter) ? (treatment.width - width) / 2
         : ((treatment.alignment & Qt.AlignRight) ? treatment.width - width : 0)
        anchors.verticalCenter: parent.verticalCenter
        source: treatment.hasLogo ? ImageSources.cached(treatment.logoUrl.trim()) : ""
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: (treatment.alignment & Qt.AlignHCenter) ? Image.AlignHCenter
                           : ((treatment.alignment & Qt.AlignRight) ? Image.AlignRight : Image.AlignLeft)
        sourceSize: treatment.decodeWidth > 0 ? Qt.size(treatment.decodeWidth, 0)
                                              : Qt.size(0, MediaCardRules.logoDecodeHeight(treatment.logoHeight, Screen.devicePixelRatio))
        opacity: status === Image.Ready ? 1 : 0
        MotionBehavior on opacity {
            enabled: logo.status === Image.Ready && !AppMotion.reduced
            NumberAnimation { duration: treatment.fadeDuration }
        }
        Accessible.ignored: true
    }
    // Only the width is given to the fallback, so a wrapped and elided text keeps its own height.
    Loader {
        id: fallbackLoader
        width: treatment.width
        y: Math.max(0, (treatment.height - height) / 2)
        active: treatment.fallbackShown
        sourceComponent: treatment.fallback
    }
}
