import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// Dims a list that is shown while it reloads: a card with a spinner and the message over the dimmed
// list, which takes no pointer events meanwhile. Hidden, it draws nothing and lets everything through.
Item {
    id: overlay

    default property alias content: holder.data
    property bool shown: false
    property string message: AppTexts.l10n.loadingLabel
    property color spinnerColor: AppColors.accent

    Item {
        id: holder
        anchors.fill: parent
    }
    // Built the first time it shows, then kept for the reloads after: a blur costs much to create, and
    // most visits of a list never see a reload.
    Loader {
        anchors.fill: parent
        visible: overlay.shown
        active: overlay.shown
        onLoaded: active = true
        sourceComponent: Item {
            objectName: "catalogLoadingOverlay"

            Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.34) }
            // Takes every press, so the list under it cannot be used.
            MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons; onWheel: (wheel) => wheel.accepted = true }

            FastBlur {
                anchors.fill: card
                source: ShaderEffectSource { sourceItem: holder; sourceRect: Qt.rect(card.x, card.y, card.width, card.height) }
                radius: 32
            }
            RectangularGlow {
                anchors.fill: card
                glowRadius: 12
                cornerRadius: 14 + glowRadius
                color: Qt.rgba(0, 0, 0, 0.3)
            }
            Rectangle {
                id: card
                anchors.centerIn: parent
                width: Math.min(360, row.implicitWidth + 40, overlay.width - 32)
                height: row.implicitHeight + 28
                radius: 14
                color: AppColors.withOpacity(AppColors.surface1, 0.82)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.1)
                Row {
                    id: row
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    LoadingSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 22
                        strokeWidth: 2.4
                        color: overlay.spinnerColor
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, card.width - 40 - 34)
                        text: overlay.message
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 700)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
