import QtQuick
import Orvik

// The channel a zap lands on: logo, name, group and "Channel 3 / 12", for 3 s after each step.
Rectangle {
    id: card
    objectName: "playerZappingCard"

    property var zapping: null

    width: Math.min(520, row.implicitWidth + 40)
    height: 88
    radius: 18
    color: Qt.rgba(0.05, 0.05, 0.07, 0.85)
    border.width: 1
    border.color: AppColors.glassBorder

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 20
        spacing: 16

        Rectangle {
            width: 56
            height: 56
            radius: 12
            color: AppColors.surface2
            anchors.verticalCenter: parent.verticalCenter
            Image {
                anchors.fill: parent
                anchors.margins: 6
                source: card.zapping ? card.zapping.cardLogo : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            StyledText {
                objectName: "playerZappingName"
                width: Math.min(implicitWidth, 380)
                textStyle: AppTextStyles.h3
                color: "white"
                text: card.zapping ? card.zapping.cardName : ""
            }
            StyledText {
                width: Math.min(implicitWidth, 380)
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
                text: card.zapping ? [card.zapping.cardGroup, card.zapping.cardPosition].filter(s => s.length > 0).join("  ·  ") : ""
            }
        }
    }
}
