import QtQuick
import Orvik

// The programme on air on the playing channel: its title, its hours with how far it has gone, and the
// next one; "No program available" without a guide.
Item {
    id: band
    objectName: "playerProgrammeBand"

    property alias channelId: programme.channelId
    property alias catchup: programme.catchup
    readonly property alias model: programme

    implicitHeight: column.implicitHeight

    LiveProgrammeModel { id: programme }

    Column {
        id: column
        width: parent.width
        spacing: 6

        StyledText {
            objectName: "playerProgrammeTitle"
            width: parent.width
            textStyle: AppTextStyles.cardTitle
            color: "white"
            text: programme.hasNow ? programme.title
                                   : (programme.loading ? AppTexts.l10n.loadingEllipsis : AppTexts.l10n.noProgramAvailable)
        }
        Row {
            visible: programme.hasNow
            spacing: 12
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
                text: programme.timeSpan
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 160
                height: 4
                radius: 2
                color: Qt.rgba(1, 1, 1, 0.25)
                visible: programme.progress >= 0
                Rectangle {
                    height: parent.height
                    radius: 2
                    width: parent.width * Math.max(0, Math.min(1, programme.progress))
                    color: AppColors.liveBadge
                }
            }
        }
        StyledText {
            width: parent.width
            visible: programme.nextLine.length > 0
            textStyle: AppTextStyles.caption
            color: AppColors.textTertiary
            text: programme.nextLine
        }
    }
}
