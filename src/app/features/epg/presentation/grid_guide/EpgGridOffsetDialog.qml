import QtQuick
import Orvik

// The time offset of one channel: its source's offset for reference, the channel's own offset chosen
// among -6h to +6h by quarter hours (Left and Right step through them), then Cancel or Apply.
ThemedDialog {
    id: dialog
    objectName: "epgGridOffsetDialog"

    property var offset: ({})
    property int chosenIndex: 0
    readonly property var choices: offset.choices || []
    signal applied(int minutes)

    title: AppTexts.l10n.guideOffsetDialogTitle
    onAboutToShow: chosenIndex = Math.max(0, offset.currentIndex || 0)
    onOpened: chooser.forceActiveFocus()

    function step(delta) {
        chosenIndex = Math.max(0, Math.min(choices.length - 1, chosenIndex + delta))
    }

    Column {
        width: parent.width
        spacing: 0
        StyledText {
            width: parent.width
            text: dialog.offset.channel || ""
            textStyle: AppTextStyles.bodyLarge
            font.bold: true
            elide: Text.ElideRight
        }
        Item { width: 1; height: 8 }
        StyledText {
            text: dialog.offset.sourceLabel || ""
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 12 }
        StyledText {
            text: AppTexts.l10n.guideChannelOffset
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 4 }
        FocusableScaleWidget {
            id: chooser
            objectName: "epgGridOffsetChooser"
            width: parent.width
            height: 48
            focusScale: 1.0
            borderRadius: 8
            tooltip: AppTexts.l10n.guideChannelOffset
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
                    objectName: "epgGridOffsetValue"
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
        Item { width: 1; height: 8 }
        StyledText {
            width: parent.width
            wrapMode: Text.Wrap
            text: AppTexts.l10n.guideOffsetZeroNote
            textStyle: AppTextStyles.caption
            color: AppColors.textSecondary
        }
    }
    actions: Row {
        spacing: 8
        ThemedButton {
            id: cancelButton
            objectName: "epgGridOffsetCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            KeyNavigation.right: applyButton
            KeyNavigation.up: chooser
            onClicked: dialog.close()
        }
        ThemedButton {
            id: applyButton
            objectName: "epgGridOffsetApply"
            text: AppTexts.l10n.apply
            KeyNavigation.left: cancelButton
            KeyNavigation.up: chooser
            onClicked: {
                const minutes = dialog.choices[dialog.chosenIndex].minutes
                dialog.close()
                dialog.applied(minutes)
            }
        }
    }
}
