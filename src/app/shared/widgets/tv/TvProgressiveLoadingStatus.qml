import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A loading card that, when loading lasts 8 s, offers a way out: the recovery message and a retry
// button. A new configuration does not restart the wait.
Rectangle {
    id: card

    property string loadingMessage: ""
    property string recoveryMessage: ""
    property string retryLabel: ""
    property int recoveryDelayMs: 8000
    property bool recoveryShown: false
    signal retry()

    width: Math.min(520, parent ? parent.width - 32 : 520)
    implicitHeight: column.implicitHeight + 48
    radius: 16
    color: AppColors.surface1
    border.width: 1
    border.color: AppColors.border
    Accessible.role: Accessible.AlertMessage
    Accessible.name: recoveryShown ? recoveryMessage : loadingMessage

    function startRecoveryTimer() {
        recoveryShown = false
        recoveryTimer.restart()
    }

    Timer {
        id: recoveryTimer
        interval: card.recoveryDelayMs
        onTriggered: card.recoveryShown = true
    }
    Component.onCompleted: startRecoveryTimer()

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        BusyIndicator {
            visible: !card.recoveryShown
            anchors.horizontalCenter: parent.horizontalCenter
            running: visible
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: card.recoveryShown ? card.recoveryMessage : card.loadingMessage
        }
        ThemedButton {
            objectName: "retryButton"
            visible: card.recoveryShown
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.retryLabel
            onClicked: { card.startRecoveryTimer(); card.retry() }
        }
    }
}
