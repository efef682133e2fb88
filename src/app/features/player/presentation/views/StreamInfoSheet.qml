import QtQuick
import Orvik

// What plays, as the stream information dialog lists it: the video section with the resolution badge,
// the audio section, and the engine.
Column {
    id: sheet
    objectName: "playerStreamInfo"

    property var info: ({})

    spacing: 12

    component InfoRow: Row {
        property string name: ""
        property string value: ""
        width: parent ? parent.width : sheet.width
        visible: value.length > 0
        StyledText {
            width: parent.width * 0.45
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
            text: parent.name
        }
        StyledText {
            width: parent.width * 0.55
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textPrimary
            text: parent.value
        }
    }
    component Section: Rectangle {
        default property alias rows: rowColumn.data
        property string heading: ""
        width: sheet.width
        height: rowColumn.implicitHeight + 24
        radius: 12
        color: AppColors.withOpacity(AppColors.surface1, 0.8)
        border.width: 1
        border.color: AppColors.glassBorder
        Column {
            id: rowColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            StyledText {
                textStyle: AppTextStyles.label
                color: AppColors.textTertiary
                text: parent.parent.heading
            }
        }
    }

    Section {
        heading: AppTexts.l10n.streamInfoVideoSection
        Row {
            spacing: 8
            visible: (sheet.info.tier || "").length > 0
            Rectangle {
                width: tierText.implicitWidth + 14
                height: 24
                radius: 6
                color: sheet.info.tierColor || AppColors.accent
                StyledText {
                    id: tierText
                    anchors.centerIn: parent
                    textStyle: AppTextStyles.caption
                    color: "white"
                    text: sheet.info.tier || ""
                }
            }
        }
        InfoRow { name: AppTexts.l10n.resolution; value: sheet.info.resolution || "" }
        InfoRow { name: AppTexts.l10n.videoCodec; value: sheet.info.videoCodec || "" }
        InfoRow { name: ""; value: sheet.info.videoDecoder || "" }
        InfoRow { name: AppTexts.l10n.framesPerSecond; value: sheet.info.fps || "" }
    }
    Section {
        heading: AppTexts.l10n.streamInfoAudioSection
        InfoRow { name: AppTexts.l10n.audioCodec; value: sheet.info.audioCodec || "" }
        InfoRow { name: AppTexts.l10n.audioChannels; value: sheet.info.audioChannels || "" }
        InfoRow { name: AppTexts.l10n.audioOutput; value: sheet.info.audioOutput || "" }
    }
    StyledText {
        width: sheet.width
        textStyle: AppTextStyles.caption
        color: AppColors.textTertiary
        text: sheet.info.engine || ""
    }
}
