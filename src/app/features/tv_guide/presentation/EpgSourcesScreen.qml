import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The guide sources of one profile, in priority order: the header (Refresh all, Add), then one card per
// source with its name, masked address, marks, load progress and paused notice, its enabled switch and
// its actions (move up, move down, refresh, edit, delete). The keys go from the header down the cards:
// a card's first row (summary, then switch), then its enabled actions; Back leaves the page.
FocusScope {
    id: screen
    objectName: "epgSourcesScreen"

    property double profileId: 0
    readonly property EpgSourcesScreenModel sourcesModel: sources
    // The card and its control that last held the focus: a redrawn list gives it back there.
    property int focusedCard: 0
    property string focusedControl: "summary"
    signal closeRequested()

    EpgSourcesScreenModel {
        id: sources
        profileId: screen.profileId
        onEditorRequested: sourceDialog.open()
        onStatusChanged: Qt.callLater(screen.keepFocus)
        onRefreshingAllChanged: Qt.callLater(screen.keepFocus)
        onDataChanged: Qt.callLater(screen.keepFocus)
    }

    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
            BackKeyRelease.takeReleaseOfCurrentKey()
            screen.closeRequested()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Item {
        id: header
        width: parent.width
        height: 84
        FocusableScaleWidget {
            id: backButton
            objectName: "epgSourcesBack"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            borderRadius: 22
            tooltip: AppTexts.l10n.back
            onTapped: screen.closeRequested()
            keyHandler: (event, pressed) => {
                if (pressed && event.key === Qt.Key_Down) { screen.focusPrimaryHeaderAction(); return true }
                return false
            }
            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.arrowLeft; size: 22; color: AppColors.textPrimary }
        }
        Column {
            anchors { left: backButton.right; leftMargin: 12; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 2
            StyledText { text: AppTexts.l10n.settingsEpgSourcesTitle; textStyle: AppTextStyles.h2 }
            StyledText {
                width: parent.width
                text: AppTexts.l10n.settingsEpgSourcesSubtitle
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                elide: Text.ElideRight
            }
        }
    }

    Item {
        id: body
        anchors { top: header.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(parent.width - 32, Responsive.isNativeTablet ? 720 : 960)

        LoadingSpinner { anchors.centerIn: parent; visible: sources.status === "loading" }
        Row {
            anchors.centerIn: parent
            visible: sources.status === "error"
            spacing: 8
            AppIconGlyph { codePoint: AppIcons.warningCircle; size: 22; color: AppColors.error }
            StyledText { objectName: "epgSourcesLoadError"; text: AppTexts.l10n.settingsEpgSourcesLoadError }
        }

        ListView {
            id: list
            objectName: "epgSourcesList"
            anchors.fill: parent
            visible: sources.status === "ready"
            clip: true
            spacing: 12
            model: sources
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            bottomMargin: 24

            header: Item {
                width: list.width
                height: actionsCard.height + 12
                property alias refreshAll: refreshAllButton
                property alias add: addButton
                Rectangle {
                    id: actionsCard
                    width: parent.width
                    height: actionsRow.height + 32
                    radius: 16
                    color: AppColors.surface1
                    border.width: 1
                    border.color: AppColors.border
                    Flow {
                        id: actionsRow
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        EpgSourceActionButton {
                            id: refreshAllButton
                            objectName: "epgSourcesRefreshAll"
                            enabled: !sources.refreshingAll
                            busy: sources.refreshingAll
                            icon: AppIcons.arrowClockwise
                            label: AppTexts.l10n.settingsEpgSourceRefresh
                            onTapped: sources.refreshAll()
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Right) { addButton.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) { screen.focusSummaryAt(0); return true }
                                if (event.key === Qt.Key_Up) { backButton.forceActiveFocus(); return true }
                                return false
                            }
                        }
                        EpgSourceActionButton {
                            id: addButton
                            objectName: "epgSourcesAdd"
                            icon: AppIcons.plus
                            label: AppTexts.l10n.settingsEpgSourceAdd
                            onTapped: sources.openEditor(-1)
                            keyHandler: (event, pressed) => {
                                if (!pressed) return false
                                if (event.key === Qt.Key_Left) { if (!sources.refreshingAll) refreshAllButton.forceActiveFocus(); return true }
                                if (event.key === Qt.Key_Down) { screen.focusSummaryAt(0); return true }
                                if (event.key === Qt.Key_Up) { backButton.forceActiveFocus(); return true }
                                return false
                            }
                        }
                    }
                }
            }

            footer: Item {
                width: list.width
                height: sources.count === 0 ? emptyCard.height : 0
                Rectangle {
                    id: emptyCard
                    visible: sources.count === 0
                    width: parent.width
                    height: emptyColumn.implicitHeight + 48
                    radius: 16
                    color: AppColors.surface1
                    border.width: 1
                    border.color: AppColors.border
                    Column {
                        id: emptyColumn
                        anchors.centerIn: parent
                        width: parent.width - 48
                        spacing: 8
                        AppIconGlyph {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: AppIcons.television
                            size: 48
                            color: AppColors.textTertiary
                        }
                        StyledText {
                            objectName: "epgSourcesEmpty"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: AppTexts.l10n.settingsEpgSourcesEmptyTitle
                            textStyle: AppTextStyles.h3
                        }
                        StyledText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: AppTexts.l10n.settingsEpgSourcesEmptyMessage
                            color: AppColors.textSecondary
                        }
                    }
                }
            }

            delegate: EpgSourceCard {
                width: list.width
                count: sources.count
                onToggleRequested: sources.toggle(index)
                onActivated: sources.activate(index)
                onActionRequested: name => screen.runAction(index, name)
                onFocusAbove: screen.focusAboveSource(index)
                onFocusBelow: screen.focusBelowSource(index)
                onFocusNextSummary: screen.focusSummaryAt(index + 1)
                onCardFocused: control => {
                    screen.focusedCard = index
                    screen.focusedControl = control
                    list.positionViewAtIndex(index, ListView.Contain)
                }
            }
        }
    }

    function runAction(row, name) {
        if (name === "move_up") sources.move(row, -1)
        else if (name === "move_down") sources.move(row, 1)
        else if (name === "refresh") sources.refresh(row)
        else if (name === "edit") sources.openEditor(row)
        else if (name === "delete") {
            deleteDialog.row = row
            deleteDialog.ask(AppTexts.l10n.settingsEpgSourceDelete,
                             AppTexts.l10n.settingsEpgSourceDeleteConfirm(list.itemAtIndex(row).name))
        }
    }
    function cardAt(row) {
        if (row < 0 || row >= list.count) return null
        list.positionViewAtIndex(row, ListView.Contain)
        list.forceLayout()
        return list.itemAtIndex(row)
    }
    function focusSummaryAt(row) {
        const card = cardAt(row)
        if (card) card.focusSummary()
    }
    function focusPrimaryHeaderAction() {
        list.positionViewAtBeginning()
        if (!list.headerItem) return
        (sources.refreshingAll ? list.headerItem.add : list.headerItem.refreshAll).forceActiveFocus()
    }
    function focusAboveSource(row) {
        if (row === 0) { focusPrimaryHeaderAction(); return }
        const previous = cardAt(row - 1)
        if (previous && !previous.focusFirstAction()) previous.focusSummary()
    }
    function focusBelowSource(row) {
        const card = cardAt(row)
        if (card && card.focusFirstAction()) return
        focusSummaryAt(row + 1)
    }
    // Focus that fell off a control of the page (a card turned busy, a card left, Refresh turned off, the
    // list was redrawn) comes back to the card that had it, or to Add on an empty page.
    function keepFocus() {
        if (sources.status !== "ready" || sourceDialog.opened || deleteDialog.opened) return
        const focused = screen.Window.activeFocusItem
        if (focused && focused !== screen && focused !== list && focused !== list.contentItem && screen.holds(focused) && focused.visible && focused.enabled && focused.objectName.startsWith("epgSource"))
            return
        const card = sources.count > 0 ? cardAt(Math.min(screen.focusedCard, sources.count - 1)) : null
        if (card) card.focusControl(screen.focusedControl)
        else if (list.headerItem) list.headerItem.add.forceActiveFocus()
    }
    function holds(item) {
        for (let it = item; it; it = it.parent) if (it === screen) return true
        return false
    }
    Component.onCompleted: Qt.callLater(keepFocus)

    EpgSourceDialog {
        id: sourceDialog
        sources: sources
        backdropSource: screen
    }
    RemovalConfirmationDialog {
        id: deleteDialog
        objectName: "epgSourceDeleteDialog"
        property int row: -1
        confirmLabel: AppTexts.l10n.settingsEpgSourceDelete
        backdropSource: screen
        onAnswered: confirmed => { if (confirmed) sources.remove(row) }
    }
}
