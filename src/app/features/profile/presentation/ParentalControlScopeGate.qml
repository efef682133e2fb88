import QtQuick
import Orvik

// Guards a whole screen: its `content` shows when none of `scopes` is locked for the active profile,
// else a card asks for the parental PIN; nothing shows while the profile or its PIN is still read. A
// page that keeps its own content beside the gate (no `content`) shows it only while `isOpen`.
// Scopes are numbers: settings 0, sources 1, sensitive content 2, edit actions 3.
FocusScope {
    id: gate

    property Component content
    property var scopes: []
    // The content while it shows, else null.
    readonly property Item loadedContent: contentLoader.item
    readonly property bool isOpen: model.state === "open"
    readonly property bool isLocked: model.state === "locked"

    // Puts the focus on "Unlock with PIN" while the card shows.
    function focusUnlock() {
        if (card.visible)
            unlockButton.forceActiveFocus()
    }

    ParentalControlScopeGateModel {
        id: model
        scopes: gate.scopes
        shown: gate.visible
    }

    Loader {
        id: contentLoader
        anchors.fill: parent
        active: model.state === "open"
        focus: active
        sourceComponent: gate.content
    }

    Rectangle {
        id: card
        objectName: model.gateKey
        visible: model.state === "locked"
        anchors.centerIn: parent
        width: Math.min(520, parent.width - 48)
        height: cardColumn.implicitHeight + 64
        radius: 24
        color: AppColors.surface1
        border.width: 1
        border.color: AppColors.border

        Column {
            id: cardColumn
            anchors.centerIn: parent
            width: parent.width - 64
            spacing: 16

            AppIconGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: AppIcons.lock
                size: 56
                color: AppColors.accent
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: AppTexts.l10n.parentalGateTitle
                textStyle: AppTextStyles.h2
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: model.message
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            ThemedButton {
                id: unlockButton
                objectName: "parental-gate-unlock"
                width: parent.width
                focus: card.visible
                enabled: !model.unlocking
                text: model.unlocking ? AppTexts.l10n.parentalGateUnlocking : AppTexts.l10n.parentalGateUnlock
                onClicked: model.unlock()
            }
        }
    }
}
