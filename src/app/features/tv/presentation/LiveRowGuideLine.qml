import QtQuick
import Orvik

// The guide line of a channel row: the group label while no programme is known; else what is on now
// (title, progress, time range and minutes left) beside what comes next, in widths 3 : 2.
Item {
    id: line

    property var guide: null
    property string group: ""
    readonly property bool hasNow: guide !== null && guide !== undefined && guide.hasNow === true
    readonly property bool hasNext: hasNow && guide.hasNext === true

    implicitHeight: hasNow ? nowBlock.implicitHeight : groupLabel.implicitHeight

    StyledText {
        id: groupLabel
        objectName: "liveRowGroup"
        visible: !line.hasNow
        width: parent.width
        text: line.group
        textStyle: AppTextStyles.bodySmall
        color: AppColors.textSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Row {
        visible: line.hasNow
        anchors.fill: parent
        spacing: 10

        Column {
            id: nowBlock
            width: (line.width - 21) * 0.6
            spacing: 1
            StyledText {
                text: AppTexts.l10n.liveNowLabel
                textStyle: AppTextStyles.tuned(AppTextStyles.caption, 9, 700, 0.8)
                lineHeight: 1.0
                color: AppColors.accent
            }
            StyledText {
                objectName: "liveRowNowTitle"
                width: parent.width
                text: line.hasNow ? line.guide.nowTitle : ""
                textStyle: AppTextStyles.tuned(AppTextStyles.bodySmall, 14, 600)
                lineHeight: 1.0
                color: AppColors.textPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                width: parent.width
                spacing: 8
                Rectangle {
                    id: track
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(24, parent.width * 0.3)
                    height: 3
                    radius: 1.5
                    color: AppColors.withOpacity(AppColors.textPrimary, 0.15)
                    Rectangle {
                        width: track.width * (line.hasNow ? line.guide.nowProgress : 0)
                        height: parent.height
                        radius: parent.radius
                        color: AppColors.accent
                    }
                }
                StyledText {
                    width: parent.width - track.width - 8
                    text: line.hasNow ? line.guide.nowRange + " · " + line.guide.nowMinutesLeft : ""
                    textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 400)
                    lineHeight: 1.0
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 36
            color: AppColors.border
        }
        Column {
            width: line.width - nowBlock.width - 21
            spacing: 1
            visible: line.hasNext
            StyledText {
                text: AppTexts.l10n.liveNextLabel
                textStyle: AppTextStyles.tuned(AppTextStyles.caption, 9, 700, 0.8)
                lineHeight: 1.0
                color: AppColors.textTertiary
            }
            StyledText {
                objectName: "liveRowNextTitle"
                width: parent.width
                text: line.hasNext ? line.guide.nextTitle : ""
                textStyle: AppTextStyles.tuned(AppTextStyles.bodySmall, 12, 500)
                lineHeight: 1.0
                color: AppColors.textSecondary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            StyledText {
                width: parent.width
                text: line.hasNext ? line.guide.nextRange : ""
                textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 400)
                lineHeight: 1.0
                color: AppColors.textTertiary
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
