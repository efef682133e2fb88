import QtQuick
import Orvik

// The group filter of the remote-control guide: "All channels", then every live group in the guide's
// order, and Cancel. The current entry is marked and takes the focus when the dialog opens (the first
// one when the current group is gone); Up and Down walk the entries, then Cancel. Choosing an entry
// other than the current one tells its name ("" for all channels); Cancel and Back change nothing.
ThemedDialog {
    id: dialog
    objectName: "tvGuideGroupDialog"

    property var groups: []
    // "" for all channels.
    property string selected: ""
    readonly property var entries: [""].concat(groups)
    readonly property real entriesWidth: 420
    readonly property real entriesMaxHeight: 420
    signal chosen(string name)

    title: AppTexts.l10n.guideGroups
    width: Math.min(entriesWidth + leftPadding + rightPadding, (parent ? parent.width : entriesWidth) - 32)
    onOpened: {
        list.currentIndex = Math.max(0, entries.indexOf(selected))
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        list.forceActiveFocus()
    }

    // Told before closing, so that the focus can be sent elsewhere than where the dialog was opened.
    function choose(name) {
        if (name !== selected)
            chosen(name)
        close()
    }

    ListView {
        id: list
        objectName: "tvGuideGroupList"
        width: parent.width
        height: Math.min(contentHeight, dialog.entriesMaxHeight)
        clip: true
        focus: true
        model: dialog.entries
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false
        // Past the last entry the focus goes on to Cancel.
        Keys.onDownPressed: event => {
            if (currentIndex < count - 1)
                incrementCurrentIndex()
            else
                cancelButton.forceActiveFocus()
        }
        Keys.onUpPressed: event => decrementCurrentIndex()

        delegate: FocusScope {
            id: entry
            readonly property bool current: modelData === dialog.selected
            width: list.width
            height: 52
            focus: ListView.isCurrentItem

            Rectangle {
                anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                radius: 14
                visible: entry.current
                color: AppColors.withOpacity(AppColors.accent, 0.16)
                border.width: 1
                border.color: AppColors.withOpacity(AppColors.accent, 0.6)
            }
            FocusableDialogOption {
                objectName: "tvGuideGroupEntry-" + index
                anchors.fill: parent
                focus: true
                tooltip: label.text
                onTapped: dialog.choose(modelData)
                onActiveFocusChanged: if (activeFocus) list.currentIndex = index
                Row {
                    id: entryRow
                    // The option's inner width, not bound to it: its size follows its content.
                    width: list.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: entry.current ? AppIcons.checkCircle : AppIcons.folderSimple
                        active: entry.current
                        size: 20
                        color: entry.current ? AppColors.accent : AppColors.textSecondary
                    }
                    StyledText {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        width: entryRow.width - 32
                        text: modelData.length > 0 ? modelData : AppTexts.l10n.allChannels
                        textStyle: AppTextStyles.bodyLarge
                        font.bold: entry.current
                        color: entry.current ? AppColors.accent : AppColors.textPrimary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }

    actions: [
        ThemedButton {
            id: cancelButton
            objectName: "tvGuideGroupCancel"
            variant: "dialogSecondary"
            text: AppTexts.l10n.cancel
            onClicked: dialog.close()
            Keys.onUpPressed: list.forceActiveFocus()
        }
    ]
}
