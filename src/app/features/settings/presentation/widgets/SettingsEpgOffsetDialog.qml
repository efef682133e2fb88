import QtQuick
import Orvik

// The active source's guide offset: -6h to +6h by quarter hours (Left and Right step through them),
// then Cancel or Apply.
ThemedDialog {
    id: dialog
    objectName: "settings.epgOffsetDialog"

    property SourceEpgOffsetController offsets: null
    property int chosenIndex: 0
    property var details: ({})
    readonly property var choices: details.choices || []

    // Opens on what the controller read last, at the current offset.
    function start() {
        details = offsets ? offsets.dialog : ({})
        chosenIndex = Math.max(0, details.currentIndex || 0)
        open()
    }

    title: AppTexts.l10n.settingsOffset
    width: Math.min(Responsive.dialogWidth(460, 0.85), (parent ? parent.width : 460) - 32)
    onOpened: chooser.forceActiveFocus()

    function step(delta) {
        chosenIndex = Math.max(0, Math.min(choices.length - 1, chosenIndex + delta))
    }

    Column {
        width: parent.width
        spacing: 8
        StyledText {
            width: parent.width
            text: dialog.details.source || ""
            textStyle: AppTextStyles.bodyLarge
            font.bold: true
            elide: Text.ElideRight
        }
        StyledText {
            text: AppTexts.l10n.settingsOffset
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
        }
        FocusableScaleWidget {
            id: chooser
            objectName: "settings.epgOffsetChooser"
            width: parent.width
            height: 48
            focusScale: 1.0
            borderRadius: 8
            tooltip: AppTexts.l10n.settingsOffset
            semanticValue: valueText.text
            keyHandler: (event, pressed) => {
                if (!pressed) return false
                if (event.key === Qt.Key_Left) { dialog.step(-1); return true }
                if (event.key === Qt.Key_Right) { dialog.step(1); return true }
                if (event.key === Qt.Key_Down) { applyButton.forceActiveFocus(); return true }
                return false
            }
            onTapped: dialog.step(1)
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: AppColors.surface1
                border.width: 1
                border.color: AppColors.border
                AppIconGlyph {
                    anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
                    codePoint: AppIcons.caretLeft
                    size: 18
                    color: dialog.chosenIndex > 0 ? AppColors.textPrimary : AppColors.textTertiary
                }
                StyledText {
                    id: valueText
                    objectName: "settings.epgOffsetValue"
                    anchors.centerIn: parent
                    text: dialog.choices.length > 0 ? dialog.choices[dialog.chosenIndex].label : ""
                    textStyle: AppTextStyles.bodyLarge
                    font.bold: true
                }
                AppIconGlyph {
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    codePoint: AppIcons.caretRight
                    size: 18
                    color: dialog.chosenIndex < dialog.choices.length - 1 ? AppColors.textPrimary : AppColors.textTertiary
                }
            }
        }
        StyledText {
            width: parent.width
            wrapMode: Text.Wrap
            text: dialog.details.readFailed ? AppTexts.l10n.settingsOffsetReadFailedHint : AppTexts.l10n.settingsOffsetZeroHint
            textStyle: AppTextStyles.caption
            color: dialog.details.readFailed ? AppColors.error : AppColors.textSecondary
        }
    }

    actions: [
        ThemedButton {
            id: cancelButton
            variant: "text"
            text: AppTexts.l10n.settingsCancel
            KeyNavigation.right: applyButton
            KeyNavigation.up: chooser
            onClicked: dialog.close()
        },
        ThemedButton {
            id: applyButton
            objectName: "settings.epgOffsetApply"
            text: AppTexts.l10n.settingsApply
            KeyNavigation.left: cancelButton
            KeyNavigation.up: chooser
            onClicked: {
                const minutes = dialog.choices[dialog.chosenIndex].minutes
                dialog.close()
                dialog.offsets.apply(minutes)
            }
        }
    ]
}
