import QtQuick
import QtQuick.Controls.Basic
import Orvik

// One download in a list: its title, status line and progress, and the actions its status allows,
// left to right (a completed one whose file is gone offers to download it again, where that is
// possible, and to delete it). Left and Right move between the actions; OK runs the focused one.
FocusScope {
    id: tile

    required property int index
    required property double downloadId
    required property string title
    required property string statusLine
    required property real progress
    required property string status
    required property bool episode
    required property bool fileMissing
    property bool offerPlay: false
    property bool canDownloadAgain: false
    property string namePrefix: "downloadTile"
    signal actionChosen(string action, double downloadId)

    readonly property var actions: {
        switch (status) {
        case "queued":
        case "downloading": return ["pause", "cancel"]
        case "paused": return ["resume", "cancel"]
        case "completed":
            if (fileMissing) return canDownloadAgain ? ["again", "delete"] : ["delete"]
            return offerPlay ? ["play", "delete"] : ["delete"]
        case "failed": return ["retry", "delete"]
        default: return ["delete"]
        }
    }
    function labelOf(action) {
        switch (action) {
        case "pause": return AppTexts.l10n.downloadPause
        case "resume": return AppTexts.l10n.downloadResume
        case "cancel": return AppTexts.l10n.downloadCancel
        case "retry": return AppTexts.l10n.downloadRetry
        case "play": return AppTexts.l10n.downloadPlayOffline
        case "again": return AppTexts.l10n.downloadAgain
        default: return AppTexts.l10n.downloadDelete
        }
    }

    function focusAction(position) {
        if (position < 0 || position >= actions.length)
            return false
        for (let i = 0; i < actionRow.children.length; ++i) {
            const child = actionRow.children[i]
            if (child.objectName === tile.objectName + "-" + actions[position]) {
                child.forceActiveFocus()
                return true
            }
        }
        return false
    }

    objectName: namePrefix + "-" + index
    width: ListView.view ? ListView.view.width : 640
    height: column.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: tile.activeFocus ? AppColors.surface2 : AppColors.surface1
        border.width: tile.activeFocus ? 2 : 0
        border.color: AppColors.accent
    }

    Column {
        id: column
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 8

        StyledText {
            objectName: tile.objectName + "-title"
            width: parent.width
            text: tile.title
            textStyle: AppTextStyles.h3
            maximumLineCount: 2
            elide: Text.ElideRight
            wrapMode: Text.WordWrap
        }
        StyledText {
            objectName: tile.objectName + "-status"
            width: parent.width
            text: tile.statusLine
            textStyle: AppTextStyles.bodySmall
            color: tile.status === "failed" || tile.fileMissing ? AppColors.destructiveText : AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        Rectangle {
            visible: tile.status !== "completed"
            width: parent.width
            height: 4
            radius: 2
            color: AppColors.border
            Rectangle {
                objectName: tile.objectName + "-progress"
                width: parent.width * Math.max(0, Math.min(1, tile.progress))
                height: parent.height
                radius: 2
                color: AppColors.accent
            }
        }
        Row {
            id: actionRow
            spacing: 8
            Repeater {
                model: tile.actions
                delegate: ThemedButton {
                    required property int index
                    required property string modelData
                    objectName: tile.objectName + "-" + modelData
                    focus: index === 0
                    variant: modelData === "cancel" || modelData === "delete" ? "dialogDestructiveText" : "text"
                    text: tile.labelOf(modelData)
                    implicitHeight: 44
                    topPadding: 8
                    bottomPadding: 8
                    onClicked: tile.actionChosen(modelData, tile.downloadId)
                    Keys.onRightPressed: event => { event.accepted = tile.focusAction(index + 1) }
                    Keys.onLeftPressed: event => { event.accepted = tile.focusAction(index - 1) }
                }
            }
        }
    }
}
