import QtQuick
import Orvik

// "Question? Link": a prompt and its link, centred, wrapping when narrow.
Item {
    id: line

    property string prompt: ""
    property string link: ""
    property alias linkObjectName: linkButton.objectName
    signal activated()

    implicitHeight: flow.height

    Flow {
        id: flow
        width: Math.min(line.width, promptText.implicitWidth + linkButton.implicitWidth)
        anchors.horizontalCenter: parent.horizontalCenter

        StyledText {
            id: promptText
            text: line.prompt + " "
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
            height: 36
            verticalAlignment: Text.AlignVCenter
        }
        AccountLinkButton {
            id: linkButton
            text: line.link
            tooltip: line.link
            onClicked: line.activated()
        }
    }
}
