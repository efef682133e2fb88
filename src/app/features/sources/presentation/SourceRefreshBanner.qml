import QtQuick
import Orvik

// A refresh that runs: the source's name, the phase and count its refresh reports on a bar, and the
// cancel button, which takes the focus while the refresh can still be cancelled (Select or Escape).
Rectangle {
    id: banner
    objectName: "sourceRefreshBanner"

    property string sourceName: ""
    property string phase: ""
    property int done: 0
    property int total: 0
    property bool cancellable: false
    readonly property alias cancelButton: cancel
    signal cancelRequested()

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: AppColors.surface1
    border.width: 1
    border.color: AppColors.withOpacity(AppColors.accent, 0.4)

    Column {
        id: column
        x: 16
        y: 16
        width: banner.width - 32
        spacing: 10
        Row {
            width: parent.width
            spacing: 12
            LoadingSpinner { size: 20; strokeWidth: 2; anchors.verticalCenter: parent.verticalCenter }
            StyledText {
                width: parent.width - 32
                text: banner.sourceName
                textStyle: AppTextStyles.sectionTitle
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        StyledText {
            objectName: "sourceRefreshPhase"
            width: parent.width
            text: banner.total > 1 ? banner.phase + "  " + banner.done + " / " + banner.total : banner.phase
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        Rectangle {
            width: parent.width
            height: 6
            radius: 3
            color: AppColors.withOpacity(AppColors.accent, 0.18)
            Rectangle {
                width: banner.total > 0 ? parent.width * Math.min(1, banner.done / banner.total) : parent.width * 0.08
                height: parent.height
                radius: 3
                color: AppColors.accent
            }
        }
        SourceFormButton {
            id: cancel
            objectName: "sourceRefreshCancel"
            visible: banner.cancellable
            text: AppTexts.l10n.sourceRefreshCancel
            iconCodePoint: AppIcons.close
            accentColor: "#CF6679"
            onActivated: banner.cancelRequested()
            Keys.onEscapePressed: (event) => { event.accepted = true; banner.cancelRequested() }
        }
    }
}
