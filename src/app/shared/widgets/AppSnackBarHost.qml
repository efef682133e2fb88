import QtQuick
import Orvik

// Shows the snack bars that AppSnackBar is asked for, floating at the bottom of the window; a new one
// replaces the one on screen.
Item {
    id: host

    property string kind: "error"
    property string message: ""
    property string semanticsLabel: ""

    anchors.fill: parent
    z: 1000

    Connections {
        target: AppSnackBar
        function onRequested(kind, message, durationMs, semanticsLabel) {
            host.kind = kind
            host.message = message
            host.semanticsLabel = semanticsLabel
            bar.opacity = 1
            hideTimer.interval = durationMs
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer
        onTriggered: bar.opacity = 0
    }

    Rectangle {
        id: bar
        objectName: "snackBar"
        opacity: 0
        visible: opacity > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        width: Math.min(parent.width - 48, 560)
        height: row.implicitHeight + 28
        radius: AppTheme.cornerRadius
        color: host.kind === "error" ? AppColors.destructive : AppColors.actionPrimary
        border.color: AppColors.glassBorder
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: host.semanticsLabel !== "" ? host.semanticsLabel : host.message

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            spacing: 12

            AppIconGlyph {
                codePoint: host.kind === "error" ? AppIcons.warningCircle : AppIcons.checkCircle
                active: true
                size: 22
                color: AppColors.onDestructive
                anchors.verticalCenter: parent.verticalCenter
            }
            StyledText {
                objectName: "snackBarText"
                width: parent.width - 34
                text: host.message
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.onDestructive
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
