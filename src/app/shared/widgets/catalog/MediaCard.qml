import QtQuick
import Orvik

// The one tile of the catalogue views: a poster (2:3) or a channel (16:9, set `channel`) with its
// artwork through the image cache, a corner badge, watched and favourite marks, a rating, a progress
// bar and either a caption under the image or a title over it on hover and focus. A missing or broken
// image shows the placeholder glyph, never a blank.
FocusableScaleWidget {
    id: card

    property string imageUrl: ""
    property string title: ""
    property string subtitle: ""
    property string badge: ""
    property color badgeColor: AppColors.accent
    property real rating: 0
    property real progress: 0
    property real progressBarHeight: 3
    property bool isWatched: false
    property bool isFavorite: false
    property bool channel: false
    property bool useContainFit: channel
    property bool showTitleOnHoverOnly: !channel
    property bool showText: true
    property int titleMaxLines: 1
    property real cardWidth: 240
    readonly property real aspectRatio: channel ? 16 / 9 : 2 / 3
    readonly property bool highlighted: hover.hovered || card.activeFocus || imageUrl.trim().length === 0
    readonly property real imageHeight: cardWidth / aspectRatio

    focusScale: 1.05
    borderRadius: 12
    tooltip: subtitle.length > 0 ? title + ", " + subtitle : title
    width: cardWidth
    height: imageHeight + (caption.visible ? caption.height + 8 : 0)

    Item {
        width: card.cardWidth
        height: card.height

        Rectangle {
            id: frame
            width: parent.width
            height: card.imageHeight
            radius: 12
            color: AppColors.background
            clip: true
            border.width: card.highlighted ? 1.4 : 1
            border.color: card.highlighted ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.08)

            Rectangle {
                id: shimmer
                anchors.fill: parent
                anchors.margins: 1
                radius: 11
                visible: artwork.status === Image.Loading
                color: AppColors.surface2
                SequentialAnimation on opacity {
                    running: shimmer.visible
                    loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.5; duration: 750 }
                    NumberAnimation { from: 0.5; to: 1; duration: 750 }
                }
            }
            Image {
                id: artwork
                objectName: "cardArtwork"
                anchors.fill: parent
                anchors.margins: 1
                source: card.imageUrl.length > 0 ? ImageSources.cached(card.imageUrl) : ""
                asynchronous: true
                fillMode: card.useContainFit ? Image.PreserveAspectFit : Image.PreserveAspectCrop
                sourceSize.width: Math.min(1600, Math.max(96, Math.round(card.cardWidth * Screen.devicePixelRatio)))
                visible: status === Image.Ready
            }
            Rectangle {
                objectName: "cardPlaceholder"
                anchors.fill: parent
                anchors.margins: 1
                radius: 11
                color: AppColors.surface2
                visible: card.imageUrl.trim().length === 0 || artwork.status === Image.Error
                AppIconGlyph {
                    anchors.centerIn: parent
                    codePoint: 0xE7A8
                    size: 48
                    color: AppColors.textTertiary
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.02) }
                    GradientStop { position: 0.5; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.16) }
                }
            }
            Rectangle {
                visible: card.badge.length > 0
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: card.isFavorite ? 36 : 8
                anchors.rightMargin: 8
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 8
                radius: 6
                color: AppColors.withOpacity(card.badgeColor, 0.5)
                border.width: 0.5
                border.color: Qt.rgba(1, 1, 1, 0.2)
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: card.badge
                    font.family: "Inter"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            StatusMark {
                visible: card.isFavorite
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                codePoint: 0xE2A8
                markColor: AppColors.accent
            }
            StatusMark {
                visible: card.isWatched
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 8
                codePoint: AppIcons.checkCircle
                markColor: "#00D588"
            }
            Rectangle {
                visible: card.rating > 0
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.topMargin: 8
                anchors.leftMargin: card.isWatched ? 36 : 8
                width: ratingText.implicitWidth + 12
                height: 22
                radius: 6
                color: Qt.rgba(0, 0, 0, 0.7)
                Text {
                    id: ratingText
                    anchors.centerIn: parent
                    text: "★ " + card.rating.toFixed(1)
                    font.family: "Inter"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "#F5C451"
                }
            }
            Rectangle {
                visible: card.showTitleOnHoverOnly && card.showText
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: overlayColumn.implicitHeight + 24 + (card.progress > 0 ? card.progressBarHeight : 0)
                opacity: card.highlighted ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.92) }
                }
                Column {
                    id: overlayColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 2
                    Text {
                        width: parent.width
                        text: card.title
                        font.family: "Inter"
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: "white"
                        wrapMode: Text.WordWrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                    Text {
                        visible: card.subtitle.length > 0
                        width: parent.width
                        text: card.subtitle
                        font.family: "Inter"
                        font.pixelSize: 14
                        color: Qt.rgba(1, 1, 1, 0.9)
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle {
                visible: card.progress > 0
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                width: parent.width * Math.min(1, card.progress)
                height: card.progressBarHeight
                color: AppColors.accent
            }
            HoverHandler { id: hover }
        }

        Column {
            id: caption
            visible: card.showText && !card.showTitleOnHoverOnly
            anchors.top: frame.bottom
            anchors.topMargin: 8
            width: parent.width
            spacing: 2
            StyledText {
                width: parent.width
                leftPadding: 4
                rightPadding: 4
                horizontalAlignment: Text.AlignHCenter
                text: card.title
                textStyle: AppTextStyles.cardTitle
                wrapMode: Text.WordWrap
                maximumLineCount: card.titleMaxLines
            }
            StyledText {
                visible: card.subtitle.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.subtitle
                textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 14)
            }
        }
    }
}
