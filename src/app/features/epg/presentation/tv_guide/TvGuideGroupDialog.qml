import QtQuick
import Orvik

// The group filter of the remote-control guide: "All", then every live group; the chosen one filters
// the guide, the current one is marked.
ThemedDialog {
    id: dialog
    objectName: "tvGuideGroupDialog"

    property var groups: []
    property string selected: ""
    signal chosen(string name)

    title: AppTexts.l10n.guideGroups
    onOpened: list.forceActiveFocus()

    ListView {
        id: list
        width: parent.width
        height: Math.min(contentHeight, 420)
        clip: true
        focus: true
        model: [""].concat(dialog.groups)
        currentIndex: Math.max(0, model.indexOf(dialog.selected))
        keyNavigationEnabled: true
        delegate: FocusableDialogOption {
            width: list.width
            focus: ListView.isCurrentItem
            tooltip: label.text
            onTapped: {
                dialog.close()
                if (modelData !== dialog.selected)
                    dialog.chosen(modelData)
            }
            StyledText {
                id: label
                text: modelData.length > 0 ? modelData : AppTexts.l10n.allChannels
                textStyle: AppTextStyles.bodyLarge
                color: modelData === dialog.selected ? AppColors.accent : AppColors.textPrimary
            }
        }
    }
}
