import QtQuick
import Orvik

// While the backend prepares the profile's catalogue: a spinner, what is happening, and "Watch live TV"
// when the backend allows it. Back does not leave it.
FocusScope {
    id: screen
    objectName: "catalogPreparation"

    property bool canOpenLive: false
    signal openLive()

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back)
            event.accepted = true
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }
    Column {
        anchors.centerIn: parent
        width: Math.min(560, parent.width - 48)
        spacing: 18
        LoadingSpinner { size: 56; anchors.horizontalCenter: parent.horizontalCenter }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.sourcePreparingTitle
            textStyle: AppTextStyles.h2
        }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.sourcePreparingText
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        SourceFormButton {
            objectName: "catalogPreparationWatchLive"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: screen.canOpenLive
            focus: visible
            text: AppTexts.l10n.sourceWatchLiveTv
            onActivated: screen.openLive()
        }
    }
}
