import QtQuick
import Orvik

// The top of the controls: back, the title with a line under it, and the actions at the right.
Item {
    id: bar

    property string title: ""
    property string subtitle: ""
    default property alias actions: actionRow.data
    property alias leading: leadingSlot.data
    signal backPressed()

    height: 96

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: -48
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.75) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    PlayerIconButton {
        id: back
        objectName: "playerBackButton"
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        codePoint: AppIcons.arrowLeft
        tooltip: AppTexts.l10n.back
        onTapped: bar.backPressed()
    }
    Row {
        id: leadingSlot
        anchors.left: back.right
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
    }
    Column {
        anchors.left: leadingSlot.right
        anchors.leftMargin: leadingSlot.children.length > 0 ? 12 : 0
        anchors.right: actionRow.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        StyledText {
            objectName: "playerTitle"
            width: parent.width
            textStyle: AppTextStyles.h2
            color: "white"
            text: bar.title
        }
        StyledText {
            width: parent.width
            visible: text.length > 0
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
            text: bar.subtitle
        }
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
    }
}
