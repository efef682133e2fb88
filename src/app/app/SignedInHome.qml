import QtQuick
import Orvik

// What the signed-in branch shows until the profile gate and the rest of the chain exist: who is signed
// in, and the way out.
AccountPage {
    id: home
    objectName: "signedInHome"

    property var auth: null

    Component.onCompleted: signOut.forceActiveFocus()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 20

        AccountBrandMark { size: 126; anchors.horizontalCenter: parent.horizontalCenter }
        StyledText {
            objectName: "signedInAs"
            width: parent.width
            text: AppTexts.l10n.signedInAs(home.auth ? home.auth.userEmail : "")
            textStyle: AppTextStyles.h2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        AccountButton {
            id: signOut
            objectName: "signOutButton"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "outlined"
            text: AppTexts.l10n.signOutButton
            onClicked: home.auth.signOut()
        }
    }
}
