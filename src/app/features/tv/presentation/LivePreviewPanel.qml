import QtQuick
import Orvik

// The live preview: a header with its title and the channel's name, the 16:9 picture (or the logo
// placeholder) with the loading and failed veils, and the hint of what OK does on the selected row.
Item {
    id: panel

    // A LivePreviewController.
    property var preview: null
    property var channel: ({})
    property real selectedChannelId: 0
    // 0 idle, 1 loading, 2 failed.
    readonly property int status: !preview ? 0 : (preview.isFailed ? 2 : (preview.isLoading ? 1 : 0))
    readonly property real previewedId: preview ? preview.channelId : 0
    readonly property bool showsVideo: preview && preview.videoController !== null && previewedId !== 0 && status !== 2
    readonly property string hint: previewedId === 0 || (selectedChannelId !== 0 && selectedChannelId !== previewedId)
                                   ? AppTexts.l10n.livePreviewOkPreview
                                   : (status === 2 ? AppTexts.l10n.livePreviewOkRetry : AppTexts.l10n.livePreviewOkFullScreen)

    Row {
        id: header
        width: parent.width
        height: 22
        StyledText {
            width: parent.width / 2
            text: AppTexts.l10n.livePreviewTitle
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 700)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        StyledText {
            width: parent.width / 2
            horizontalAlignment: Text.AlignRight
            text: panel.channel && panel.channel.name ? panel.channel.name : ""
            textStyle: AppTextStyles.bodySmall
            color: AppColors.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    Rectangle {
        id: box
        objectName: "livePreviewBox"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.right: parent.right
        height: Math.max(0, Math.min(panel.height - header.height - 8 - 6 - hintText.height, panel.width * 9 / 16))
        width: height * 16 / 9
        radius: 8
        color: AppColors.surface1
        clip: true

        Loader {
            anchors.fill: parent
            active: panel.showsVideo
            sourceComponent: Video {
                objectName: "livePreviewVideo"
                controller: panel.preview.videoController
                fit: VideoSurface.Cover
            }
        }
        LiveChannelLogo {
            // The play glyph stands alone on a preview that was never started; a loading or failed
            // preview shows its logo small above its text instead, so neither covers the other.
            visible: !panel.showsVideo && panel.status === 0 && source.length > 0
            anchors.centerIn: parent
            size: Math.min(parent.width, parent.height) - 48
            color: "transparent"
            source: panel.channel && panel.channel.logo ? panel.channel.logo : ""
        }
        Rectangle {
            anchors.fill: parent
            visible: panel.status !== 0
            color: Qt.rgba(0, 0, 0, 0.55)
            Column {
                anchors.centerIn: parent
                spacing: 10
                LiveChannelLogo {
                    objectName: "livePreviewStatusLogo"
                    visible: panel.status === 2
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: Math.max(0, Math.min(64, box.height - 96))
                    color: "transparent"
                    source: panel.channel && panel.channel.logo ? panel.channel.logo : ""
                }
                LoadingSpinner {
                    visible: panel.status === 1
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 28
                    strokeWidth: 3
                    color: "white"
                }
                StyledText {
                    objectName: "livePreviewStatusText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, box.width - 24)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: panel.status === 1 ? AppTexts.l10n.livePreviewLoading : AppTexts.l10n.livePreviewUnavailable
                    color: "white"
                }
            }
        }
        Rectangle {
            visible: panel.status === 0 && !panel.showsVideo
            anchors.centerIn: parent
            width: 56
            height: 56
            radius: 28
            color: Qt.rgba(0, 0, 0, 0.45)
            border.width: 2
            border.color: Qt.rgba(1, 1, 1, 0.8)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.play
                active: true
                size: 32
                color: "white"
            }
        }
    }
    StyledText {
        id: hintText
        objectName: "livePreviewHint"
        anchors.top: box.bottom
        anchors.topMargin: 6
        anchors.right: parent.right
        text: panel.hint
        textStyle: AppTextStyles.bodySmall
        color: AppColors.textPrimary
    }
}
