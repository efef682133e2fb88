import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The large spotlight block at the top of the home: the spotlighted title's backdrop, darkened towards
// the page, with its logo (or its name in large type), its facts, a short description and, on phones,
// a Play button. Without a backdrop, a radial gradient tinted by the title stands in.
Item {
    id: banner

    property HomeSpotlight spotlight: null
    readonly property var presentation: spotlight ? spotlight.presentation : ({})
    readonly property string title: presentation.title || ""
    readonly property string titleLogoUrl: (presentation.titleLogoUrl || "").trim()
    readonly property string description: presentation.description || ""
    readonly property string backdropUrl: presentation.backdropUrl || ""
    readonly property var facts: presentation.factItems || []
    // Phone form only: shows the Play button, and makes the banner tappable.
    property bool showPlay: false
    signal playRequested()
    signal tapped()
    // False when the banner shows no Play button.
    function focusPlay() {
        if (!play.visible)
            return false
        play.forceActiveFocus()
        return true
    }

    readonly property int form: HeroBannerRules.form(Responsive.isDesktop, Responsive.screenWidth, Responsive.screenHeight)
    readonly property bool phone: form === HeroBannerRules.Phone
    readonly property bool full: form === HeroBannerRules.Full
    readonly property real baseSize: Responsive.isMobile ? 28 : (Responsive.isDesktop ? 40 : 36)
    readonly property real phoneBlockWidth: HeroBannerRules.phoneBlockMaxWidth(Responsive.isNativeTablet, Responsive.screenWidth)
    readonly property real columnMaxWidth: phone ? phoneBlockWidth : (full ? 760 : 680)
    readonly property real descriptionMaxWidth: phone ? phoneBlockWidth : (full ? 560 : 540)
    readonly property real textWidth: Math.min(columnMaxWidth, width - 2 * Responsive.safePadding)

    implicitWidth: 1280
    implicitHeight: phone ? Math.max(Responsive.heroBannerHeight, column.implicitHeight + 48) : Responsive.heroBannerHeight
    clip: true
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Loader {
        anchors.fill: parent
        sourceComponent: banner.backdropUrl.length > 0 ? zoomingBackdrop : seededFallback
    }
    Component {
        id: zoomingBackdrop
        HeroZoomBackdrop { imageUrl: banner.backdropUrl }
    }
    Component {
        id: seededFallback
        Item {
            objectName: "seededFallback"
            Rectangle { anchors.fill: parent; color: "black" }
            RadialGradient {
                anchors.fill: parent
                horizontalOffset: width * -0.48 / 2
                verticalOffset: height * -0.28 / 2
                horizontalRadius: Math.min(width, height) * 1.25
                verticalRadius: horizontalRadius
                gradient: Gradient {
                    GradientStop { position: 0; color: AppColors.withOpacity(HeroBannerRules.seedColor(banner.title), 0.35) }
                    GradientStop { position: 0.48; color: "#0b0b0f" }
                    GradientStop { position: 1; color: "black" }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.18) }
            GradientStop { position: 0.58; color: AppColors.withOpacity(AppColors.background, 0.86) }
            GradientStop { position: 1; color: AppColors.background }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.72) }
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 1; color: AppColors.withOpacity(AppColors.background, 0.22) }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * 0.36
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: AppColors.background }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 14
        color: AppColors.background
    }

    TapHandler {
        enabled: banner.phone
        onTapped: banner.tapped()
    }

    Column {
        id: column
        objectName: "heroText"
        x: Responsive.safePadding
        // At the bottom, but never under the top bar of the desktop forms.
        y: Math.max(banner.phone ? 0 : (banner.full ? 86 : 68), banner.height - 28 - height)
        width: banner.textWidth
        spacing: 14

        TmdbTitleTreatment {
            id: treatment
            width: parent.width
            title: banner.title
            logoUrl: banner.titleLogoUrl
            heading: true
            logoWidth: banner.phone ? parent.width : (banner.full ? 560 : 440)
            logoHeight: banner.phone ? banner.baseSize * (Responsive.isNativeTablet ? 2.0 : 1.55) : (banner.full ? 94 : 76)
            decodeWidth: 560
            fadeDuration: 250
            fallback: Component {
                StyledText {
                    objectName: "heroFallbackTitle"
                    text: banner.title
                    textStyle: AppTextStyles.heroTitle
                    font.pixelSize: banner.baseSize * (banner.phone ? 0.82 : (banner.full ? 1.02 : 0.78))
                    font.weight: Font.Black
                    color: "white"
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    layer.enabled: true
                    layer.effect: DropShadow { radius: 12; samples: 25; verticalOffset: 2; color: Qt.rgba(0, 0, 0, 0.55) }
                }
            }
        }
        HeroBannerFacts {
            width: parent.width
            visible: banner.facts.length > 0
            facts: banner.facts
            fontSize: banner.phone ? 14 : (banner.full ? 16 : 15)
            chipFontSize: banner.phone ? 13 : 14
        }
        StyledText {
            objectName: "heroDescription"
            visible: text.length > 0
            width: Math.min(parent.width, banner.descriptionMaxWidth)
            text: banner.description
            textStyle: AppTextStyles.bodyLarge
            color: Qt.rgba(1, 1, 1, 0.86)
            wrapMode: Text.WordWrap
            maximumLineCount: banner.full ? 4 : 3
        }
        PrimaryPlayButton {
            id: play
            objectName: "heroPlay"
            visible: banner.phone && banner.showPlay
            width: Math.min(parent.width, 220)
            compact: true
            label: AppTexts.l10n.heroBannerPlay
            action: () => banner.playRequested()
        }
    }
}
