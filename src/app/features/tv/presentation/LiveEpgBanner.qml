import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The banner above the channel list, about the channel the focus is on (else the previewed one): its
// logo, name, live badge and quality; then what it shows now (title, category, times, running time,
// description, progress and minutes left) and the up-next card, or its group while no programme is
// known. Beside it the live preview. On a television a channel with a programme now gets the short form:
// its name, the programme's title, times and a longer description, without logo, progress or up-next.
Item {
    id: banner

    property var preview: null
    // The previewed channel, else the focused one (the preview panel's channel).
    property var channel: ({})
    // The channel the focus is on, and its programme now and next (LiveProgrammeLabels::banner).
    property var focusedChannel: ({})
    property var programme: ({})
    property real selectedChannelId: 0
    property bool tvLayout: false
    readonly property real previewWidth: Math.max(180, Math.min(480, (width - 56) * 0.38))
    readonly property var shownChannel: focusedChannel && focusedChannel.name !== undefined ? focusedChannel : (channel || ({}))
    readonly property string channelName: shownChannel.name ? shownChannel.name : ""
    readonly property bool hasNow: programme && programme.hasNow === true
    readonly property bool hasNext: programme && programme.hasNext === true
    readonly property bool shortForm: tvLayout && hasNow

    Flickable {
        id: info
        anchors.left: parent.left
        anchors.right: previewPanel.left
        anchors.rightMargin: 24
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: info.width
            spacing: 5

            StyledText {
                objectName: "liveBannerShortTitle"
                visible: banner.shortForm
                width: parent.width
                text: banner.channelName
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                objectName: "liveBannerHeading"
                visible: !banner.shortForm
                width: parent.width
                spacing: 14
                LiveChannelLogo {
                    size: 48
                    source: banner.shownChannel.logo ? banner.shownChannel.logo : ""
                }
                Column {
                    width: parent.width - 48 - 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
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
                        LiveBadge {
                            id: badge
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    StyledText {
                        visible: text.length > 0
                        text: banner.shownChannel.quality ? banner.shownChannel.quality : ""
                        textStyle: AppTextStyles.label
                        color: AppColors.accent
                    }
                }
            }
            StyledText {
                objectName: "liveBannerGroup"
                visible: !banner.hasNow
                width: parent.width
                text: banner.shownChannel.group ? banner.shownChannel.group : ""
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                objectName: "liveBannerNowTitle"
                visible: banner.hasNow
                width: parent.width
                text: banner.hasNow ? banner.programme.nowTitle : ""
                textStyle: AppTextStyles.h2
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                visible: banner.hasNow
                width: parent.width
                text: banner.hasNow ? banner.programme.nowMeta : ""
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                id: nowDescription
                objectName: "liveBannerNowDescription"
                // It gives way to the lines under it: as many of its two lines as the banner has room for.
                readonly property real room: {
                    let used = column.spacing
                    for (let i = 0; i < column.children.length; ++i) {
                        const child = column.children[i]
                        if (child !== nowDescription && child.visible)
                            used += child.height + column.spacing
                    }
                    return info.height - used
                }
                visible: banner.hasNow && text.length > 0 && room >= font.pixelSize * lineHeight
                width: parent.width
                height: Math.max(0, Math.min(implicitHeight, room))
                text: banner.hasNow ? banner.programme.nowDescription : ""
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textTertiary
                wrapMode: Text.WordWrap
                maximumLineCount: banner.shortForm ? 3 : 2
            }
            Row {
                id: progressRow
                visible: banner.hasNow && !banner.shortForm
                width: parent.width
                spacing: 10
                StyledText {
                    id: startTime
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.hasNow ? banner.programme.nowStart : ""
                    textStyle: AppTextStyles.caption
                    color: AppColors.textSecondary
                }
                Rectangle {
                    id: track
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(40, progressRow.width - startTime.width - endTime.width - left.width - 30)
                    height: 4
                    radius: 2
                    color: AppColors.withOpacity(AppColors.textPrimary, 0.15)
                    Rectangle {
                        objectName: "liveBannerProgress"
                        width: track.width * (banner.hasNow ? banner.programme.nowProgress : 0)
                        height: parent.height
                        radius: parent.radius
                        color: AppColors.accent
                    }
                }
                StyledText {
                    id: endTime
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.hasNow ? banner.programme.nowEnd : ""
                    textStyle: AppTextStyles.caption
                    color: AppColors.textSecondary
                }
                StyledText {
                    id: left
                    anchors.verticalCenter: parent.verticalCenter
                    text: banner.hasNow ? banner.programme.nowMinutesLeft : ""
                    textStyle: AppTextStyles.caption
                    color: AppColors.textPrimary
                    maximumLineCount: 1
                }
            }
            Rectangle {
                objectName: "liveBannerUpNext"
                visible: banner.hasNext && !banner.shortForm
                width: parent.width
                height: upNext.implicitHeight + 12
                radius: 10
                color: AppColors.surface1
                Column {
                    id: upNext
                    x: 12
                    y: 6
                    width: parent.width - 24
                    spacing: 2
                    Row {
                        spacing: 8
                        StyledText {
                            text: AppTexts.l10n.liveUpNextLabel
                            textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 700, 0.8)
                            color: AppColors.accent
                        }
                        StyledText {
                            text: banner.hasNext ? banner.programme.nextHeader : ""
                            textStyle: AppTextStyles.caption
                            color: AppColors.textSecondary
                        }
                    }
                    StyledText {
                        objectName: "liveBannerNextTitle"
                        width: parent.width
                        text: banner.hasNext ? banner.programme.nextTitle : ""
                        textStyle: AppTextStyles.bodyMedium
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    StyledText {
                        visible: text.length > 0
                        width: parent.width
                        text: banner.hasNext ? banner.programme.nextDescription : ""
                        textStyle: AppTextStyles.caption
                        color: AppColors.textTertiary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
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
