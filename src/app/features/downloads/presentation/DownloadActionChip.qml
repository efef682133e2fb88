import QtQuick
import Orvik

// The download action of a film's page: says where the film's download stands (`candidates`, its
// canonical ids) with an icon, or a ring that fills while it downloads, and a colour of its state.
// Select, Enter or a tap starts a download when there is none, or a failed or canceled one
// (`startRequested`); a download on its way or done opens the downloads instead.
FocusableScaleWidget {
    id: chip

    property alias candidates: watch.candidates
    readonly property alias label: watch.label
    readonly property alias status: watch.status
    signal startRequested()

    focusScale: 1.05
    borderRadius: 8
    tooltip: label
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    implicitWidth: surface.width
    implicitHeight: surface.height
    onTapped: activate()

    function activate() {
        watch.opensDownloads ? PageNavigator.openPage("DownloadsScreen.qml", {}) : chip.startRequested()
    }

    DownloadStateWatch { id: watch }

    Rectangle {
        id: surface
        width: row.implicitWidth + 24
        height: Math.max(40, row.implicitHeight + 16)
        radius: 8
        color: chip.activeFocus ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.055)
        border.width: 1
        border.color: watch.status === "none" ? Qt.rgba(1, 1, 1, 0.1) : AppColors.withOpacity(watch.tone, 0.6)
        Row {
            id: row
            anchors.centerIn: parent
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                AppIconGlyph {
                    anchors.centerIn: parent
                    visible: watch.status !== "downloading"
                    codePoint: watch.glyph
                    size: 16
                    color: watch.tone
                }
                DownloadProgressRing {
                    objectName: chip.objectName + "Ring"
                    anchors.fill: parent
                    visible: watch.status === "downloading"
                    progress: watch.progress
                    tone: watch.tone
                }
            }
            Item { width: 6; height: 1 }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 220)
                text: chip.label
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
                lineHeight: 1
                color: watch.status === "none" ? AppColors.textPrimary : watch.tone
                maximumLineCount: 1
            }
        }
    }
}
