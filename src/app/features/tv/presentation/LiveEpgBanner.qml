import QtQuick
import Orvik

// The banner above the channel list: the channel's logo, name, quality and live badge and, while no
// programme is known, its group; beside it the live preview.
Item {
    id: banner

    property var preview: null
    property var channel: ({})
    property real selectedChannelId: 0
    readonly property real previewWidth: Math.max(180, Math.min(480, (width - 56) * 0.38))
    readonly property string channelName: channel && channel.name ? channel.name : ""

    Row {
        id: info
        anchors.left: parent.left
        anchors.right: previewPanel.left
        anchors.rightMargin: 24
        anchors.top: parent.top
        spacing: 14
        LiveChannelLogo {
            size: 48
            source: banner.channel && banner.channel.logo ? banner.channel.logo : ""
        }
        Column {
            width: info.width - 48 - 14
            spacing: 6
            Row {
                width: parent.width
                spacing: 10
                StyledText {
                    objectName: "liveBannerTitle"
                    width: Math.min(implicitWidth, parent.width - badge.width - 10)
                    text: banner.channelName
                    textStyle: AppTextStyles.h3
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Rectangle {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 12
                    height: 20
                    radius: 4
                    color: AppColors.liveBadge
                    StyledText {
                        id: badgeText
                        anchors.centerIn: parent
                        text: AppTexts.l10n.liveBadgeLabel
                        textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 800)
                        color: "white"
                    }
                }
            }
            StyledText {
                visible: text.length > 0
                text: banner.channel && banner.channel.quality ? banner.channel.quality : ""
                textStyle: AppTextStyles.label
                color: AppColors.accent
            }
            StyledText {
                width: parent.width
                text: banner.channel && banner.channel.group ? banner.channel.group : ""
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    LivePreviewPanel {
        id: previewPanel
        objectName: "livePreviewPanel"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: banner.previewWidth
        preview: banner.preview
        channel: banner.channel
        selectedChannelId: banner.selectedChannelId
    }
}
