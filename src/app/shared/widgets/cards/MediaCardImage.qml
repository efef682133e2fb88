import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The image area of a MediaCard: its framed artwork and everything drawn over it.
Item {
    id: area

    property string imageUrl: ""
    property bool channelLogo: false
    property real aspectRatio: 2 / 3
    property string badge: ""
    property color badgeColor: AppColors.accent
    property real badgeRightOffset: 8
    property real rating: 0
    property real progress: 0
    property real progressBarHeight: 3
    property bool isWatched: false
    property bool isFavorite: false
    property bool useContainFit: false
    property bool themed: false
    property bool hasOverlayTitle: false
    property string overlayTitle: ""
    property string overlaySubtitle: ""
    property string overlayLogoUrl: ""
    property string titleLogoUrl: ""
    // Told inside the placeholder when the card has no picture, so that it still says what it is.
    property string placeholderTitle: ""
    property bool cardFocused: false
    property var hoverAction: null

    readonly property bool hovered: hover.hovered
    readonly property bool highlighted: MediaCardRules.highlighted(imageUrl, hovered, cardFocused)
    readonly property bool loadingTitleShown: MediaCardRules.loadingTitleShown(Responsive.isTV, hasOverlayTitle, highlighted)
    // Not beside the overlay's own title, nor the band that stands in while it loads.
    readonly property bool placeholderTitleShown: placeholderTitle.length > 0 && !loadingTitleShown && !(hasOverlayTitle && highlighted)
    readonly property string fallbackUrl: MediaCardRules.fallbackUrl(imageUrl)
    // Cover artwork comes from the cache cut to the frame with its corners rounded; other artwork is
    // rounded by a mask of its own. Every other layer keeps to the rounded frame by itself, so that the
    // frame needs no offscreen pass.
    readonly property bool cutsArtwork: MediaCardRules.cutsRoundedArtwork(useContainFit, channelLogo)
    readonly property size decodeSize: MediaCardRules.decodeSize(useContainFit, cutsArtwork, width, aspectRatio, Screen.devicePixelRatio)
    // "loading", "ready" or "failed" once the fallback, if any, failed too.
    readonly property string artworkState: imageUrl.length === 0 ? "failed"
                                         : (artwork.status === Image.Ready ? "ready"
                                         : (artwork.status === Image.Error && (triedFallback || fallbackUrl.length === 0) ? "failed" : "loading"))
    property bool triedFallback: false
    readonly property real radius: themed ? 8 : 12
    readonly property real bottomInset: MediaCardRules.bottomPadding(0, progress, progressBarHeight)
    // The shade over the image, black at these shares at the top and the bottom.
    readonly property real shadeTop: 0.02
    readonly property real shadeBottom: 0.16
    // The placeholder glyph's surface is painted already shaded, so that no shade is blended over it.
    readonly property bool shadedPlaceholder: artworkState === "failed" && !loadingTitleShown
    // What covers the whole frame leaves its background unseen: the opaque placeholder, or cover
    // artwork on a background that is the page's own.
    readonly property bool frameCovered: artworkState === "failed" || (artworkState === "ready" && cutsArtwork && !themed)

    function shaded(colour, share) { return Qt.rgba(colour.r * (1 - share), colour.g * (1 - share), colour.b * (1 - share), colour.a) }

    onImageUrlChanged: triedFallback = false

    // The opaque frame hides what lies under it at either of the shadow's offsets and on the way between.
    SoftGlow {
        readonly property real restOffset: 8
        readonly property real raisedOffset: 14
        visible: !area.themed
        x: 0
        y: area.highlighted ? raisedOffset : restOffset
        width: frame.width
        height: frame.height
        glowRadius: area.highlighted ? 13 : 7
        cornerRadius: area.radius + glowRadius
        cover: Qt.rect(0, -restOffset, width, height - raisedOffset + restOffset)
        coverRadius: area.radius
        color: Qt.rgba(0, 0, 0, area.highlighted ? 0.34 : 0.18)
        Behavior on y { NumberAnimation { duration: AppMotion.duration(220); easing.type: Easing.OutCubic } }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: area.radius
        color: area.frameCovered ? "transparent" : (area.themed ? AppColors.surface2 : AppColors.background)

        Image {
            id: artwork
            objectName: "cardArtwork"
            anchors.fill: parent
            readonly property string address: area.triedFallback ? area.fallbackUrl : area.imageUrl
            source: area.imageUrl.length === 0 ? ""
                  : (area.cutsArtwork ? ImageSources.rounded(address, area.radius / area.width)
                  : (area.channelLogo && !area.triedFallback ? ImageSources.logo(address) : ImageSources.cached(address)))
            asynchronous: true
            fillMode: area.useContainFit ? Image.PreserveAspectFit : (area.cutsArtwork ? Image.Stretch : Image.PreserveAspectCrop)
            sourceSize: area.decodeSize
            visible: status === Image.Ready
            layer.enabled: !area.cutsArtwork && visible
            layer.effect: OpacityMask {
                maskSource: Rectangle { width: artwork.width; height: artwork.height; radius: area.radius }
            }
            onStatusChanged: if (status === Image.Error && !area.triedFallback && area.fallbackUrl.length > 0)
                                 area.triedFallback = true
        }
        // The rarer layers are built only while they show: a grid scrolled by builds each card anew.
        Loader {
            anchors.fill: parent
            active: area.artworkState === "loading"
            sourceComponent: ShimmerPlaceholder { radius: area.radius }
        }
        Rectangle {
            objectName: "cardPlaceholder"
            anchors.fill: parent
            radius: area.radius
            color: AppColors.surface2
            gradient: area.shadedPlaceholder ? shadedSurface : null
            visible: area.artworkState === "failed"
            Gradient {
                id: shadedSurface
                GradientStop { position: 0; color: area.shaded(AppColors.surface2, area.shadeTop) }
                GradientStop { position: 0.5; color: AppColors.surface2 }
                GradientStop { position: 1; color: area.shaded(AppColors.surface2, area.shadeBottom) }
            }
        }
        // The glyph stands for artwork that failed; the title shows while the artwork is awaited too, so
        // that a card whose artwork is slow still says what it is.
        Column {
            anchors.centerIn: parent
            width: parent.width - 20
            spacing: 8
            visible: area.artworkState !== "ready"
            AppIconGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: area.artworkState === "failed"
                codePoint: 0xE7A8
                size: area.placeholderTitleShown ? 36 : 48
                color: AppColors.textTertiary
            }
            Text {
                objectName: "cardPlaceholderTitle"
                visible: area.placeholderTitleShown
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: area.placeholderTitle
                font.family: "Inter"
                font.pixelSize: Math.max(11, Math.min(15, area.width / 10))
                font.weight: Font.DemiBold
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
        Loader {
            active: area.loadingTitleShown && area.artworkState !== "ready"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            sourceComponent: FrameBottomBand {
                height: loadingTitle.implicitHeight + 40
                radius: area.radius
                topColor: "transparent"
                color: Qt.rgba(0, 0, 0, 0.9)
                Text {
                    id: loadingTitle
                    x: 12
                    y: 28
                    width: parent.width - 24
                    text: area.overlayTitle
                    font.family: "Inter"
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: "white"
                    lineHeight: 1.18
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: area.radius
            visible: !area.shadedPlaceholder
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, area.shadeTop) }
                GradientStop { position: 0.5; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, area.shadeBottom) }
            }
        }

        Loader {
            active: area.badge.length > 0
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: MediaCardRules.badgeTop(area.isFavorite)
            anchors.rightMargin: area.badgeRightOffset
            sourceComponent: CardBadge {
                objectName: "cardBadge"
                text: area.badge
                badgeColor: area.badgeColor
            }
        }
        StatusMark {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            shown: area.isFavorite
            codePoint: 0xE2A8
            markColor: area.themed ? "#F4F1EA" : AppColors.accent
        }
        CardBadge {
            objectName: "cardRating"
            visible: MediaCardRules.showsRating(area.rating)
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.topMargin: 8
            anchors.leftMargin: MediaCardRules.ratingLeft(area.isWatched)
            rating: area.rating
        }
        StatusMark {
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 8
            shown: area.isWatched
            codePoint: AppIcons.checkCircle
            markColor: "#00D588"
        }

        Loader {
            active: area.hasOverlayTitle
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            sourceComponent: FrameBottomBand {
                objectName: "cardOverlayTitle"
                visible: opacity > 0
                height: overlayColumn.implicitHeight + 24 + area.bottomInset
                opacity: area.highlighted ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: AppMotion.duration(200) } }
                radius: area.radius
                topColor: "transparent"
                color: Qt.rgba(0, 0, 0, 0.92)
                Column {
                    id: overlayColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 2
                    TmdbTitleTreatment {
                        width: parent.width
                        title: area.overlayTitle
                        logoUrl: area.overlayLogoUrl
                        logoWidth: area.width - 24
                        logoHeight: 28
                        alignment: Qt.AlignLeft | Qt.AlignVCenter
                        showFallbackWhileLoading: Responsive.isTV
                        fallback: Text {
                            text: area.overlayTitle
                            font.family: "Inter"
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: "white"
                            lineHeight: 1.18
                            wrapMode: Text.WordWrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            style: Text.Raised
                            styleColor: Qt.rgba(0, 0, 0, 0.8)
                        }
                    }
                    Text {
                        visible: area.overlaySubtitle.length > 0
                        width: parent.width
                        text: area.overlaySubtitle
                        font.family: "Inter"
                        font.pixelSize: 14
                        color: Qt.rgba(1, 1, 1, 0.9)
                        elide: Text.ElideRight
                    }
                }
            }
        }
        Loader {
            active: !area.hasOverlayTitle && area.titleLogoUrl.trim().length > 0
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.bottomMargin: 10 + area.bottomInset
            height: 26
            sourceComponent: Image {
                id: titleLogo
                objectName: "cardTitleLogo"
                visible: status === Image.Ready
                source: ImageSources.cached(area.titleLogoUrl.trim())
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                verticalAlignment: Image.AlignBottom
                sourceSize.height: MediaCardRules.logoDecodeHeight(32, Screen.devicePixelRatio)
                opacity: status === Image.Ready ? 1 : 0
                Behavior on opacity { enabled: titleLogo.status === Image.Ready; NumberAnimation { duration: AppMotion.duration(200) } }
            }
        }
        Loader {
            active: MediaCardRules.showsProgress(area.progress)
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: area.progressBarHeight
            sourceComponent: FrameProgressBar {
                objectName: "cardProgress"
                radius: area.radius
                color: Qt.rgba(1, 1, 1, 0.26)
                fillColor: Qt.rgba(1, 1, 1, 0.92)
                fraction: MediaCardRules.progressFraction(area.progress)
            }
        }
    }
    Rectangle {
        anchors.fill: frame
        radius: area.radius
        color: "transparent"
        visible: !area.themed
        border.width: area.highlighted ? 1.4 : 1
        border.color: area.highlighted ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.08)
    }

    HoverHandler {
        id: hover
        onHoveredChanged: {
            dwell.stop()
            if (hovered && typeof area.hoverAction === "function")
                dwell.start()
        }
    }
    Timer {
        id: dwell
        interval: 120
        onTriggered: if (hover.hovered && typeof area.hoverAction === "function") area.hoverAction()
    }
}
