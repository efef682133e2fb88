import QtQuick
import Orvik

// The mark of a paused stream once the controls have hidden, so a still picture never reads as a frozen one.
Rectangle {
    objectName: "playerPausedMark"
    implicitWidth: row.implicitWidth + 32
    implicitHeight: 48
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.6)
    border.width: 1
    border.color: AppColors.glassBorder

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        AppIconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: AppIcons.pause
            size: 22
            color: "white"
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: AppTextStyles.bodyLarge
            color: "white"
            text: AppTexts.l10n.pause
        }
    }
}
