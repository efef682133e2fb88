import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The one tile of the catalogue views: a poster (2:3) or, with `channel`, a live channel (16:9, the red
// live badge, the logo fitted whole, the caption under it). Its artwork comes through the image cache,
// decoded at display size; while it loads a sweeping placeholder stands in, and a broken address tries
// the TMDB artwork of the same file once before the placeholder glyph shows: never a blank. Over the
// image: a corner badge, favourite and watched marks, a rating, a progress bar, and either the title on
// hover and focus (`showTitleOnHoverOnly`), a caption under the image, or the title logo alone.
// `onFocused` runs each time the card gains focus; `onHovered` (else `onFocused`) after the pointer
// rests 120 ms on the image. The focus frame goes round the image; a caption stays below it.
FocusableScaleWidget {
    id: card

    property string imageUrl: ""
    property string title: ""
    property string subtitle: ""
    property string titleLogoUrl: ""
    property bool channel: false
    property string badge: channel ? AppTexts.l10n.liveBadgeLabel : ""
    property color badgeColor: channel ? AppColors.liveBadge : "transparent"
    property real badgeRightOffset: 8
    property real rating: 0
    property real progress: 0
    property real progressBarHeight: 3
    property real cardWidth: 240
    property bool isWatched: false
    property bool isFavorite: false
    property bool useContainFit: channel
    property bool showTitleOnHoverOnly: !channel
    property bool showText: true
    property bool compactCaption: false
    property bool premiumCatalogStyle: false
    property int titleMaxLines: 1
    property var onFocused: null
    property var onHovered: null

    readonly property real aspectRatio: channel ? 16 / 9 : 2 / 3
    readonly property real imageHeight: cardWidth / aspectRatio
    readonly property int form: MediaCardRules.form(showTitleOnHoverOnly, showText)
    readonly property bool themed: DeriroDedavorScope.active
    // Kept only in the overlay form, where it shows the title over the image.
    property bool cardFocused: false

    focusScale: 1.05
    showFocusBorder: true
    showFocusGlow: !themed && !premiumCatalogStyle
    focusBorderColor: themed ? "white" : (premiumCatalogStyle ? Qt.rgba(1, 1, 1, 0.65) : AppColors.focusBorder)
    borderRadius: themed ? 11 : 12
    // The caption stays outside the frame, clear of it.
    focusFrameHeight: form === MediaCardRules.Caption ? imageHeight : 0
    tooltip: MediaCardRules.semanticLabel(title, subtitle)
    width: cardWidth
    height: imageHeight + (form === MediaCardRules.Caption ? caption.implicitHeight + 8 : 0)

    onFocusToggled: (focused) => {
        if (form === MediaCardRules.OverlayTitle)
            cardFocused = focused
        if (focused && typeof onFocused === "function")
            onFocused()
    }

    Item {
        width: card.cardWidth
        height: card.height

        MediaCardImage {
            id: image
            width: card.cardWidth
            height: card.imageHeight
            imageUrl: card.imageUrl
            channelLogo: card.channel
            aspectRatio: card.aspectRatio
            badge: card.badge
            badgeColor: card.badgeColor.a > 0 ? card.badgeColor : (card.themed ? AppColors.surface2 : AppColors.accent)
            badgeRightOffset: card.badgeRightOffset
            rating: card.rating
            progress: card.progress
            progressBarHeight: card.progressBarHeight
            isWatched: card.isWatched
            isFavorite: card.isFavorite
            useContainFit: card.useContainFit
            themed: card.themed
            overlayTitle: card.form === MediaCardRules.OverlayTitle && card.showText ? card.title : ""
            hasOverlayTitle: card.form === MediaCardRules.OverlayTitle && card.showText
            overlaySubtitle: card.form === MediaCardRules.OverlayTitle && card.showText ? card.subtitle : ""
            overlayLogoUrl: card.form === MediaCardRules.OverlayTitle && card.showText ? card.titleLogoUrl : ""
            titleLogoUrl: card.form === MediaCardRules.ImageOnly ? card.titleLogoUrl : ""
            placeholderTitle: card.form !== MediaCardRules.Caption && !card.channel ? card.title : ""
            cardFocused: card.cardFocused
            hoverAction: typeof card.onHovered === "function" ? card.onHovered
                       : (typeof card.onFocused === "function" ? card.onFocused : null)
        }

        CardTextBlock {
            id: caption
            visible: card.form === MediaCardRules.Caption
            anchors.top: image.bottom
            anchors.topMargin: 8
            width: card.cardWidth
            title: card.title
            subtitle: card.subtitle
            centred: true
            compact: card.compactCaption
            maxTitleLines: card.titleMaxLines
        }
    }
}
