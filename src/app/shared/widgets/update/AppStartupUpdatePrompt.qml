import QtQuick
import Orvik

// The last gate before the main layout: it shows its child unchanged and offers a new release over it
// once per start (2 s after the splash curtain lifts).
FocusScope {
    id: prompt

    default property alias content: holder.data
    property alias covered: controller.covered
    property alias routeCurrent: controller.routeCurrent
    property var snackBars: null

    UpdatePromptController {
        id: controller
        onOffer: (release) => {
            dialog.release = release
            dialog.offered = release
            dialog.open()
        }
    }

    Item {
        id: holder
        anchors.fill: parent
        focus: true
    }

    UpdateDialog {
        id: dialog
        property var offered: null
        backdropSource: holder
        onClosed: if (offered) { controller.offerClosed(offered); offered = null }
        onLinkOpenFailed: if (prompt.snackBars) prompt.snackBars.error(AppTexts.l10n.updateLinkOpenFailed)
    }
}
