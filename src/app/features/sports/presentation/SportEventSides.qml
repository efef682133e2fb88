import QtQuick
import Orvik

// The middle of a card or row: the two sides with their scores, or, for an event without two sides
// such as a race, its session and a second line.
Item {
    id: sides

    // The fields of one event, as the hub model gives them.
    property var event: ({})

    implicitHeight: event.twoSides === true ? pair.implicitHeight : session.implicitHeight

    Column {
        id: pair
        visible: sides.event.twoSides === true
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 4
        SportSideRow {
            width: parent.width
            name: sides.event.homeName || ""
            score: sides.event.homeScore || ""
            logo: sides.event.homeLogo || ""
            dimmed: sides.event.homeDimmed === true
        }
        SportSideRow {
            width: parent.width
            name: sides.event.awayName || ""
            score: sides.event.awayScore || ""
            logo: sides.event.awayLogo || ""
            dimmed: sides.event.awayDimmed === true
        }
    }
    Column {
        id: session
        visible: sides.event.twoSides !== true
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 2
        StyledText {
            width: parent.width
            text: sides.event.sessionTitle || ""
            textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 14)
        }
        StyledText {
            width: parent.width
            text: sides.event.sessionDetail || ""
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
            color: AppColors.textSecondary
        }
    }
}
