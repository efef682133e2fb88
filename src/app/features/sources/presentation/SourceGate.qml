import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Between the signed-in profile and its catalogue: the child only once the profile has a source; until
// then the add-source screen in its onboarding form, a waiting screen while the sources load, or the
// load error with Retry and "Add a source". An Xtream profile with nothing to browse locally waits on
// the backend's catalogue preparation. Behind the child, sources that stopped answering open the
// recovery dialog.
FocusScope {
    id: gate
    objectName: "sourceGate"

    // Made only while the gate lets the user through.
    property Component child: null
    readonly property string decision: model.decision
    readonly property var stack: StackView.view
    readonly property bool healthDialogOpen: healthDialog.visible

    function openAddSource() {
        if (stack)
            stack.push(Qt.resolvedUrl("AddSourceScreen.qml"), { isOnboarding: false })
    }
    function openManageSources() {
        if (stack) {
            reloadWhenBack = true
            stack.push(Qt.resolvedUrl("ManageSourcesScreen.qml"))
        }
    }
    // Back on the gate from the pages it pushed: the sources are read again.
    property bool reloadWhenBack: false
    StackView.onActivated: {
        if (decision !== "child" || reloadWhenBack)
            model.retry()
        reloadWhenBack = false
    }

    SourceGateModel {
        id: model
        onHealthDialogRequested: healthDialog.open()
        onManageSourcesRequested: gate.openManageSources()
    }

    SourceHealthRecoveryDialog {
        id: healthDialog
        failureLines: model.healthFailureLines
        offlineAvailable: model.offlineModeAvailable
        onChosen: (action) => model.healthDialogClosed(action)
    }

    Loader {
        id: childLoader
        objectName: "sourceGateChild"
        anchors.fill: parent
        active: gate.decision === "child"
        focus: active
        sourceComponent: gate.child
        // A page pushed over the gate keeps its focus when the child is made again behind it.
        onLoaded: if (!gate.stack || gate.StackView.status === StackView.Active) item.forceActiveFocus()
    }

    Loader {
        id: ownScreen
        anchors.fill: parent
        active: gate.decision !== "child"
        focus: active
        sourceComponent: {
            switch (gate.decision) {
            case "onboarding": return onboarding
            case "error": return errorState
            case "importError": return importErrorState
            case "preparing": return preparing
            case "preparationError": return preparationError
            default: return syncing
            }
        }
    }

    Component {
        id: onboarding
        AddSourceScreen {
            focus: true
            isOnboarding: true
            onRemoteSourceDetected: model.importRemoteSource()
        }
    }
    Component {
        id: preparing
        CatalogPreparationScreen {
            focus: true
            canOpenLive: model.canOpenLive
            onOpenLive: model.openLive()
        }
    }
    Component {
        id: preparationError
        CatalogPreparationErrorScreen {
            focus: true
            isIngestFailure: model.isIngestFailure
            canManageSources: model.isIngestFailure
            onRetry: model.retryPreparation()
            onManageSources: gate.openManageSources()
        }
    }
    Component {
        id: syncing
        Rectangle {
            objectName: "sourceGateSyncing"
            color: AppColors.background
            Column {
                anchors.centerIn: parent
                spacing: 16
                LoadingSpinner { size: 40; anchors.horizontalCenter: parent.horizontalCenter }
                StyledText { text: AppTexts.l10n.sourceLoadingSources; textStyle: AppTextStyles.bodyLarge }
            }
        }
    }
    Component {
        id: importErrorState
        FocusScope {
            objectName: "sourceGateImportError"
            Rectangle { anchors.fill: parent; color: AppColors.background }
            Column {
                anchors.centerIn: parent
                width: Math.min(560, parent.width - 48)
                spacing: 14
                AppIconGlyph { codePoint: AppIcons.warning; size: 56; color: "#FFC107"; anchors.horizontalCenter: parent.horizontalCenter }
                StyledText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: AppTexts.l10n.sourceUnableToLoad; textStyle: AppTextStyles.h2 }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: model.importName
                    textStyle: AppTextStyles.cardTitle
                    font.weight: Font.Bold
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: model.importMessage
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                }
                StyledText {
                    visible: model.importAddress.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideMiddle
                    text: model.importAddress
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: AppTexts.l10n.sourceGateRetryHint
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textSecondary
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    SourceFormButton {
                        id: importRetry
                        objectName: "sourceGateRetry"
                        focus: true
                        text: AppTexts.l10n.sourceRetry
                        KeyNavigation.right: importManage
                        onActivated: model.retryEmptySync()
                    }
                    SourceFormButton {
                        id: importManage
                        objectName: "sourceGateManage"
                        text: AppTexts.l10n.sourceManageTitle
                        KeyNavigation.left: importRetry
                        KeyNavigation.right: importAdd
                        onActivated: gate.openManageSources()
                    }
                    SourceFormButton {
                        id: importAdd
                        objectName: "sourceGateAdd"
                        text: AppTexts.l10n.sourceAddSource
                        KeyNavigation.left: importManage
                        onActivated: gate.openAddSource()
                    }
                }
            }
        }
    }
    Component {
        id: errorState
        FocusScope {
            objectName: "sourceGateError"
            Rectangle { anchors.fill: parent; color: AppColors.background }
            Column {
                anchors.centerIn: parent
                width: Math.min(520, parent.width - 48)
                spacing: 16
                AppIconGlyph { codePoint: AppIcons.warning; size: 56; color: "#FFC107"; anchors.horizontalCenter: parent.horizontalCenter }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: AppTexts.l10n.sourceUnableToLoad
                    textStyle: AppTextStyles.h2
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: model.errorMessage
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: AppTexts.l10n.sourceGateRetryHint
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textSecondary
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    SourceFormButton {
                        id: retryButton
                        objectName: "sourceGateRetry"
                        focus: true
                        text: AppTexts.l10n.sourceRetry
                        KeyNavigation.right: addButton
                        onActivated: model.retry()
                    }
                    SourceFormButton {
                        id: addButton
                        objectName: "sourceGateAdd"
                        text: AppTexts.l10n.sourceAddSource
                        KeyNavigation.left: retryButton
                        onActivated: gate.openAddSource()
                    }
                }
            }
        }
    }
}
