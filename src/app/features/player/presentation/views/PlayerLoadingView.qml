import QtQuick
import Orvik

// Black, with the channel's logo (or a spinner) and "Loading <title>..." while a stream opens.
Rectangle {
    id: view
    objectName: "playerLoading"

    property string title: ""
    property string logo: ""
    property bool live: false

    color: "black"

    Column {
        anchors.centerIn: parent
        spacing: 20

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            visible: view.live && view.logo.length > 0 && status === Image.Ready
            source: view.live ? view.logo : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        LoadingSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 48
            strokeWidth: 4
        }
        StyledText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, view.width - 64)
            textStyle: AppTextStyles.bodyLarge
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.loadingTitle(view.title)
        }
    }
}
