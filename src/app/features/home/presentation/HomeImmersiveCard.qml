import QtQuick
import Orvik

// A card of the home's rails on large screens: the title's wide artwork with its logo or title and an
// optional subtitle over a shade (one picture shared by every card of its size and state), the rail's
// badge, the watched and favourite chips and how far it was played. The card is brighter and framed in
// white while focused or hovered. Enter activates it; holding OK runs `onLongPress` where the rail
// removes cards. The artwork is decoded with the frame's rounded corners already cut, so a card costs no
// offscreen pass of its own.
FocusableScaleWidget {
    id: card

    property string title: ""
    property string subtitle: ""
    property string imageUrl: ""
    property string titleLogoUrl: ""
    property string badge: ""
    property color badgeColor: AppColors.surface2
    // A number shows the bar; anything else shows none.
    property var progress: undefined
    property bool isWatched: false
    property bool isFavorite: false
    property bool useContainFit: false
    property real cardWidth: Responsive.immersiveCardWidth
    property real cardHeight: cardWidth * 0.5625
    readonly property bool active: activeFocus || pointer.hovered
    readonly property bool hasProgress: typeof progress === "number"
    readonly property string trimmedSubtitle: subtitle.trim()
    // A card whose artwork address goes empty while its title stays keeps showing its last artwork.
    property string rememberedArtwork: imageUrl.trim()
    readonly property string artworkUrl: imageUrl.trim().length > 0 ? imageUrl.trim() : rememberedArtwork
    readonly property real frameRadius: 8
    // The pointer rested on the card for 120 ms.
    signal hovered()
    // The title or subtitle changed under the focus: the spotlight follows the new content.
    signal refocused()

    width: cardWidth
    height: cardHeight
    focusScale: HomeImmersiveCardRules.focusScale
    showFocusBorder: false
    borderRadius: 11
    tooltip: trimmedSubtitle.length > 0 ? title + ", " + trimmedSubtitle : title

    function followContent() {
        rememberedArtwork = imageUrl.trim()
        if (activeFocus)
            Qt.callLater(card.refocusIfFocused)
    }
    function refocusIfFocused() {
        if (activeFocus)
            refocused()
    }
    onTitleChanged: followContent()
    onSubtitleChanged: followContent()
    onImageUrlChanged: if (imageUrl.trim().length > 0) rememberedArtwork = imageUrl.trim()

    HoverHandler {
        id: pointer
        onHoveredChanged: pointer.hovered ? hoverRest.restart() : hoverRest.stop()
    }
    Timer {
        id: hoverRest
        interval: 120
        onTriggered: if (pointer.hovered) card.hovered()
    }

    // A plain dark surface while the artwork loads or when it failed; without artwork a diagonal
    // gradient with a faint picture glyph.
    Rectangle {
        objectName: "cardPlaceholder"
        width: card.cardWidth
        height: card.cardHeight
        radius: card.frameRadius
        visible: artwork.status !== Image.Ready
        color: AppColors.surface1
        Image {
            objectName: "cardWithoutArtwork"
            visible: card.artworkUrl.length === 0
            anchors.fill: parent
            source: visible ? HomeCardShade.blankSource(card.frameRadius / card.cardWidth) : ""
            sourceSize.width: Math.round(card.cardWidth * Screen.devicePixelRatio)
            sourceSize.height: Math.round(card.cardHeight * Screen.devicePixelRatio)
        }
        AppIconGlyph {
            visible: card.artworkUrl.length === 0
            anchors.centerIn: parent
            codePoint: 0xE7A8
            size: 32
            color: Qt.rgba(1, 1, 1, 0.18)
        }
    }
    Image {
        id: artwork
        objectName: "cardArtwork"
        readonly property int decodeWidth: HomeImmersiveCardRules.decodeWidth(card.cardWidth, card.cardHeight, Screen.devicePixelRatio)
        width: card.cardWidth
        height: card.cardHeight
        source: card.artworkUrl.length === 0 ? ""
              : (card.useContainFit ? ImageSources.cached(card.artworkUrl)
                                    : ImageSources.rounded(card.artworkUrl, card.frameRadius / card.cardWidth))
        asynchronous: true
        fillMode: card.useContainFit ? Image.PreserveAspectFit : Image.Stretch
        sourceSize.width: decodeWidth
        sourceSize.height: card.useContainFit ? 0 : Math.round(decodeWidth * card.cardHeight / card.cardWidth)
        smooth: true
        visible: status === Image.Ready
    }
    Image {
        objectName: "cardShade"
        width: card.cardWidth
        height: card.cardHeight
        source: HomeCardShade.source(card.active, card.frameRadius / card.cardWidth)
        sourceSize.width: Math.round(card.cardWidth * Screen.devicePixelRatio)
        sourceSize.height: Math.round(card.cardHeight * Screen.devicePixelRatio)
    }

    Rectangle {
        objectName: "cardBadge"
        visible: card.badge.trim().length > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        width: badgeText.implicitWidth + 16
        height: 24
        radius: 12
        color: Qt.rgba(card.badgeColor.r, card.badgeColor.g, card.badgeColor.b, 0.92)
        Rectangle {
            z: -1
            y: 2
            width: parent.width
            height: parent.height
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.28)
        }
        StyledText {
            id: badgeText
            anchors.centerIn: parent
            text: card.badge.trim()
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 11, 800)
            // One line of its own height, so that it sits in the middle of the pill.
            lineHeight: 1
            color: HomeImmersiveCardRules.badgeTextColor(card.badgeColor)
        }
    }
    Row {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 10
        spacing: 8
        StatusChip { objectName: "cardWatched"; visible: card.isWatched; codePoint: AppIcons.checkCircle }
        StatusChip { objectName: "cardFavorite"; visible: card.isFavorite; codePoint: AppIcons.heart }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.bottomMargin: card.hasProgress ? 18 : 12
        spacing: 6
        TmdbTitleTreatment {
            width: Math.min(parent.width, 190)
            height: logoShown ? 30 : implicitHeight
            title: card.title
            logoUrl: card.titleLogoUrl
            logoWidth: width
            logoHeight: 30
            alignment: Qt.AlignLeft | Qt.AlignBottom
            fallback: Component {
                StyledText {
                    width: card.cardWidth - 28
                    text: card.title
                    textStyle: AppTextStyles.tuned(AppTextStyles.cardTitle, 15, 700)
                    color: "white"
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                }
            }
        }
        StyledText {
            visible: card.trimmedSubtitle.length > 0
            width: parent.width
            text: card.trimmedSubtitle
            textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, 12.5)
            color: Qt.rgba(1, 1, 1, card.active ? 0.74 : 0.62)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    FrameProgressBar {
        objectName: "cardProgress"
        visible: card.hasProgress
        anchors.bottom: parent.bottom
        width: card.cardWidth
        height: 4
        radius: card.frameRadius
        color: Qt.rgba(1, 1, 1, 0.24)
        fillColor: "#7CC4FF"
        fraction: MediaCardRules.progressFraction(card.hasProgress ? card.progress : 0)
    }

    Rectangle {
        width: card.cardWidth
        height: card.cardHeight
        radius: card.frameRadius
        color: "transparent"
        border.width: card.active ? 2 : 1
        border.color: card.active ? "white" : Qt.rgba(1, 1, 1, 0.12)
        MotionBehavior on border.color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }

    component StatusChip: Rectangle {
        property int codePoint: 0
        width: 28
        height: 28
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.42)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.16)
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: parent.codePoint
            active: true
            size: 14
            color: "white"
        }
    }
}
