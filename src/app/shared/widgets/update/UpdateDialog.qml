import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The update offer: the in-place installer when the release has a verified Windows installer, else the
// link to the release page; with `showUpToDate`, the "up to date" message when there is no update.
ThemedDialog {
    id: dialog
    objectName: "updateDialog"

    property alias release: controller.release
    property bool showUpToDate: false
    signal linkOpenFailed()

    readonly property bool upToDate: !controller.updateAvailable
    title: upToDate ? AppTexts.l10n.updateDialogTitle
                    : (controller.mandatory ? AppTexts.l10n.updateRequiredTitle : AppTexts.l10n.updateAvailableTitle)
    barrierDismissible: upToDate || (!controller.mandatory && !controller.windowsInstall)
    backDismissible: upToDate || !controller.windowsInstall || controller.backCloses
    onClosed: controller.dismissed()

    UpdateDialogController { id: controller }

    Column {
        width: parent.width
        spacing: 10

        StyledText {
            visible: dialog.upToDate
            width: parent.width
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.settingsUpdateUpToDateContent(controller.installedVersion)
        }
        StyledText {
            visible: !dialog.upToDate && !controller.windowsInstall
            width: parent.width
            text: AppTexts.l10n.settingsUpdateCurrentVersion(controller.installedVersion)
        }
        StyledText {
            visible: !dialog.upToDate
            width: parent.width
            text: AppTexts.l10n.settingsUpdateNewVersion(controller.offeredVersion)
            color: AppColors.textPrimary
        }
        StyledText {
            visible: !dialog.upToDate && controller.windowsInstall
            width: parent.width
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.updateInstallExplanation
        }
        StyledText {
            visible: !dialog.upToDate && controller.releaseNotes.length > 0
            width: parent.width
            text: AppTexts.l10n.updateWhatsNew
            textStyle: AppTextStyles.buttonSmall
        }
        StyledText {
            visible: !dialog.upToDate && controller.releaseNotes.length > 0
            width: parent.width
            wrapMode: Text.WordWrap
            maximumLineCount: 12
            text: controller.releaseNotes
        }
        ProgressBar {
            visible: !controller.idle
            width: parent.width
            indeterminate: controller.indeterminate
            value: controller.fraction
        }
        StyledText {
            visible: !controller.idle
            width: parent.width
            text: controller.statusText
        }
        StyledText {
            visible: controller.failed && controller.idle
            width: parent.width
            wrapMode: Text.WordWrap
            text: controller.startFailedText
            color: AppColors.error
        }
    }

    actions: [
        ThemedButton {
            visible: dialog.upToDate
            variant: "filled"
            focus: dialog.upToDate
            text: AppTexts.l10n.updateUpToDateOk
            onClicked: dialog.close()
        },
        ThemedButton {
            visible: !dialog.upToDate && controller.windowsInstall && controller.showsCancel
            variant: "dialogSecondary"
            text: AppTexts.l10n.updateCancel
            onClicked: controller.cancel()
        },
        ThemedButton {
            objectName: "updateLater"
            visible: !dialog.upToDate && !controller.mandatory && (!controller.windowsInstall || controller.showsLater)
            variant: "dialogSecondary"
            focus: !dialog.upToDate && !controller.mandatory
            text: AppTexts.l10n.updateLater
            onClicked: dialog.close()
        },
        ThemedButton {
            objectName: "updateAction"
            visible: !dialog.upToDate
            variant: "filled"
            focus: !dialog.upToDate && controller.mandatory
            enabled: controller.windowsInstall ? controller.idle : controller.canLaunch
            text: controller.failed ? AppTexts.l10n.updateRetry : AppTexts.l10n.updateAction
            onClicked: {
                if (controller.windowsInstall) {
                    controller.install()
                } else {
                    dialog.close()
                    if (!controller.openUpdateUrl())
                        dialog.linkOpenFailed()
                }
            }
        }
    ]
}
