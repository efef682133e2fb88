import QtQuick
import QtQuick.Controls.Basic
import Orvik

// My downloads: the two tabs (in progress, completed), the storage tile (the space the downloads take,
// and "Clear all"), and the tab's list of downloads with their actions, in a column centred in the
// window; a completed one whose file is gone says so. Up and Down move between the tabs, the tile's
// button and the tiles.
FocusScope {
    id: screen
    objectName: "downloadsScreen"

    property var navigator: null
    property int currentTab: 0
    readonly property DownloadsScreenModel downloads: model
    readonly property var currentList: currentTab === 0 ? inProgressList : completedList
    signal closeRequested()

    DownloadsScreenModel {
        id: model
        onMessage: (text, error) => error ? AppSnackBar.error(text) : AppSnackBar.success(text)
        onFileMissing: (downloadId, title) => missingFile.ask(downloadId, title)
    }
    MissingDownloadActions { id: missingActions }
    MissingDownloadDialog { id: missingFile }

    function act(action, downloadId) {
        switch (action) {
        case "pause": model.pause(downloadId); break
        case "resume": model.resume(downloadId); break
        case "cancel": model.cancel(downloadId); break
        case "retry": model.retry(downloadId); break
        case "play": model.playOffline(downloadId); break
        case "again": missingActions.downloadAgain(downloadId); break
        default: model.remove(downloadId)
        }
    }
    function focusList() {
        if (currentList.count > 0) {
            currentList.currentIndex = Math.max(0, Math.min(currentList.currentIndex, currentList.count - 1))
            currentList.forceActiveFocus()
        }
    }
    function focusBelowTabs() {
        if (!storage.focusClear())
            focusList()
    }
    function focusAboveList() {
        if (!storage.focusClear())
            focusTabs()
    }
    function focusTabs() {
        (currentTab === 0 ? inProgressTab : completedTab).forceActiveFocus()
    }

    StackView.onActivated: if (!screen.activeFocus) inProgressTab.forceActiveFocus()
    Component.onCompleted: inProgressTab.forceActiveFocus()

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        }
    }

    Column {
        id: header
        width: Math.min(720, parent.width - 2 * Responsive.safePadding)
        x: (parent.width - width) / 2
        y: Responsive.safePadding
        spacing: 16

        StyledText {
            objectName: "downloadsTitle"
            text: AppTexts.l10n.downloadsScreenTitle
            textStyle: AppTextStyles.h2
        }
        Row {
            spacing: 12
            ThemedButton {
                id: inProgressTab
                objectName: "downloadsInProgressTab"
                variant: screen.currentTab === 0 ? "filled" : "outlined"
                text: AppTexts.l10n.downloadsTabInProgress
                onActiveFocusChanged: if (activeFocus) screen.currentTab = 0
                KeyNavigation.right: completedTab
                Keys.onDownPressed: screen.focusBelowTabs()
            }
            ThemedButton {
                id: completedTab
                objectName: "downloadsCompletedTab"
                variant: screen.currentTab === 1 ? "filled" : "outlined"
                text: AppTexts.l10n.downloadsTabCompleted
                onActiveFocusChanged: if (activeFocus) screen.currentTab = 1
                KeyNavigation.left: inProgressTab
                Keys.onDownPressed: screen.focusBelowTabs()
            }
        }
        StorageUsageTile {
            id: storage
            width: parent.width
            Keys.onUpPressed: screen.focusTabs()
            Keys.onDownPressed: screen.focusList()
            onEmptied: screen.focusTabs()
        }
    }

    Component {
        id: tileComponent
        DownloadListTile {
            focus: ListView.isCurrentItem
            offerPlay: screen.currentTab === 1
            canDownloadAgain: missingActions.canDownloadAgain
            namePrefix: screen.currentTab === 0 ? "downloadsInProgressTile" : "downloadsCompletedTile"
            onActionChosen: (action, downloadId) => screen.act(action, downloadId)
        }
    }

    Repeater {
        model: [
            { list: model.inProgress, empty: AppTexts.l10n.downloadsEmptyInProgress, name: "downloadsInProgress" },
            { list: model.completed, empty: AppTexts.l10n.downloadsEmptyCompleted, name: "downloadsCompleted" }
        ]
        delegate: Item {
            required property int index
            required property var modelData
            visible: screen.currentTab === index
            x: header.x
            y: header.y + header.height + 24
            width: header.width
            height: screen.height - y - Responsive.safePadding

            StyledText {
                objectName: modelData.name + "Empty"
                anchors.centerIn: parent
                visible: modelData.list.loaded && modelData.list.count === 0
                text: modelData.empty
                textStyle: AppTextStyles.bodyLarge
                color: AppColors.textTertiary
            }
        }
    }

    ListView {
        id: inProgressList
        objectName: "downloadsInProgressList"
        visible: screen.currentTab === 0
        x: header.x
        y: header.y + header.height + 24
        width: header.width
        height: screen.height - y - Responsive.safePadding
        spacing: 12
        clip: true
        model: screen.downloads.inProgress
        delegate: tileComponent
        keyNavigationEnabled: true
        // The focused tile shows whole, the last one too.
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        Keys.onUpPressed: event => {
            if (currentIndex <= 0) screen.focusAboveList()
            else decrementCurrentIndex()
        }
        onCountChanged: if (count === 0 && activeFocus) inProgressTab.forceActiveFocus()
    }
    ListView {
        id: completedList
        objectName: "downloadsCompletedList"
        visible: screen.currentTab === 1
        x: header.x
        y: header.y + header.height + 24
        width: header.width
        height: screen.height - y - Responsive.safePadding
        spacing: 12
        clip: true
        model: screen.downloads.completed
        delegate: tileComponent
        keyNavigationEnabled: true
        // The focused tile shows whole, the last one too.
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        Keys.onUpPressed: event => {
            if (currentIndex <= 0) screen.focusAboveList()
            else decrementCurrentIndex()
        }
        onCountChanged: if (count === 0 && activeFocus) completedTab.forceActiveFocus()
    }
}
