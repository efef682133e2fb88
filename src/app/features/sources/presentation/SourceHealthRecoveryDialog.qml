import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Sources that failed their health check twice: which, and why; Later, Manage sources, Continue offline
// (when the application has an offline mode) or Retry. A tap outside does not close it; Back is Later.
ThemedDialog {
    id: dialog
    objectName: "sourceHealthDialog"

    property string failureLines: ""
    property bool offlineAvailable: false
    signal chosen(string action)

    property string choice: "later"
    function choose(action) {
        choice = action
        close()
    }
    onAboutToShow: choice = "later"
    // Each showing starts on the main action, whatever had the focus last time.
    onOpened: retryButton.forceActiveFocus()
    onClosed: chosen(choice)

    title: AppTexts.l10n.sourceHealthTitle
    barrierDismissible: false
    width: Math.min(720, (parent ? parent.width : 720) - 32)

    ScrollView {
        width: parent.width
        height: Math.min(contentText.implicitHeight, 280)
        clip: true
        StyledText {
            id: contentText
            objectName: "sourceHealthLines"
            width: dialog.availableWidth
            wrapMode: Text.WordWrap
            textStyle: AppTextStyles.bodyMedium
            text: AppTexts.l10n.sourceHealthProblem + "\n" + AppTexts.l10n.sourceHealthCacheNote + "\n\n" + dialog.failureLines
        }
    }

    actions: [
        SourceFormButton {
            id: laterButton
            objectName: "sourceHealthLater"
            highlighted: false
            accentColor: AppColors.textSecondary
            text: AppTexts.l10n.sourceHealthLater
            KeyNavigation.right: manageButton
            onActivated: dialog.choose("later")
        },
        SourceFormButton {
            id: manageButton
            objectName: "sourceHealthManage"
            highlighted: false
            text: AppTexts.l10n.sourceManageTitle
            KeyNavigation.left: laterButton
            KeyNavigation.right: offlineButton.visible ? offlineButton : retryButton
            onActivated: dialog.choose("manage")
        },
        SourceFormButton {
            id: offlineButton
            objectName: "sourceHealthOffline"
            visible: dialog.offlineAvailable
            highlighted: false
            iconCodePoint: AppIcons.wifiSlash
            text: AppTexts.l10n.sourceHealthContinueOffline
            KeyNavigation.left: manageButton
            KeyNavigation.right: retryButton
            onActivated: dialog.choose("offline")
        },
        SourceFormButton {
            id: retryButton
            objectName: "sourceHealthRetry"
            focus: true
            iconCodePoint: AppIcons.arrowClockwise
            text: AppTexts.l10n.sourceRetry
            KeyNavigation.left: offlineButton.visible ? offlineButton : manageButton
            onActivated: dialog.choose("retry")
        }
    ]
}
