import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The status card of a catalogue whose first page is loading: a spinner and the loading message; when
// loading lasts `recoveryDelayMs` (8 s) it offers a way out, the recovery message and a retry button.
// The wait starts when the card is created; new messages do not restart it.
Item {
    id: card

    property string loadingMessage: ""
    property string recoveryMessage: ""
    property string retryLabel: ""
    property int recoveryDelayMs: 8000
    property bool recoveryShown: false
    signal retry()

    implicitWidth: Math.min(520, frame.implicitWidth)
    implicitHeight: frame.implicitHeight
    width: implicitWidth
    height: implicitHeight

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

    DropShadow {
        anchors.fill: frame
        source: frame
        verticalOffset: 8
        radius: 18
        samples: 25
        color: Qt.rgba(0, 0, 0, 0.35)
    }
    Rectangle {
        id: frame
        implicitWidth: row.implicitWidth + 36
        implicitHeight: row.implicitHeight + 24
        width: card.width
        height: card.height
        radius: 14
        color: AppColors.withOpacity(AppColors.surface1, 0.94)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.16)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: card.recoveryShown ? card.recoveryMessage : card.loadingMessage

        Row {
            id: row
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            spacing: card.recoveryShown ? 16 : 12
            LoadingSpinner {
                visible: !card.recoveryShown
                anchors.verticalCenter: parent.verticalCenter
            }
            StyledText {
                id: message
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 520 - 36 - (card.recoveryShown ? retryButton.width + 16 : 34))
                text: card.recoveryShown ? card.recoveryMessage : card.loadingMessage
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 600)
                color: AppColors.textPrimary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            FocusableScaleWidget {
                id: retryButton
                objectName: "retryButton"
                visible: card.recoveryShown
                anchors.verticalCenter: parent.verticalCenter
                focusScale: 1.05
                borderRadius: 10
                tooltip: card.retryLabel
                onTapped: { card.startRecoveryTimer(); card.retry() }
                Rectangle {
                    width: retryText.implicitWidth + 32
                    height: retryText.implicitHeight + 20
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.12)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.22)
                    StyledText {
                        id: retryText
                        anchors.centerIn: parent
                        text: card.retryLabel
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 700)
                        color: AppColors.textPrimary
                    }
                }
            }
        }
    }
}
