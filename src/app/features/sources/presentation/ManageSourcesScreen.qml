import QtQuick
import QtQuick.Controls.Basic
import Orvik

// Every source of the active profile: the active one in its panel with its account, counts and TMDB
// coverage, the others as cards that can be activated, refreshed, edited, deleted and moved (Ctrl+Up
// and Ctrl+Down on a card), and the add-source button. The arrows walk the page's controls in order. A
// running refresh shows its progress above the active source, its cancel button focused. The page
// stands behind the sources lock; adding, editing and deleting ask the PIN of the edit locks too.
FocusScope {
    id: screen
    objectName: "manageSourcesScreen"

    readonly property var stack: StackView.view
    property int pendingDeleteId: 0
    // Arrow steps pressed while the sources still load, when only the back button is shown: they are
    // carried out once the page has its controls, so no key is lost.
    property int queuedSteps: 0
    // Where the focus goes back once the refresh's cancel button is gone.
    property Item focusBeforeRefresh: null

    function close() {
        if (stack && stack.depth > 1)
            stack.pop()
    }
    function openAddSource() {
        manager.requestAdd()
    }
    function openEdit(id) {
        manager.requestEdit(id)
    }
    function askDelete(id) {
        manager.requestDelete(id)
    }
    function replayQueuedSteps() {
        const steps = queuedSteps
        queuedSteps = 0
        for (let i = 0; i < Math.abs(steps); ++i)
            step(steps > 0)
    }
    function contains(item) {
        for (let node = item; node; node = node.parent) {
            if (node === screen)
                return true
        }
        return false
    }
    function followRefreshFocus() {
        if (manager.refreshCancellable) {
            if (!refreshBanner.cancelButton.activeFocus) {
                screen.focusBeforeRefresh = screen.Window.activeFocusItem
                refreshBanner.cancelButton.forceActiveFocus()
                page.ensureVisible(refreshBanner)
            }
        } else if (screen.focusBeforeRefresh && (refreshBanner.cancelButton.activeFocus || !screen.Window.activeFocusItem
                                                 || !contains(screen.Window.activeFocusItem))) {
            screen.focusBeforeRefresh.forceActiveFocus()
            screen.focusBeforeRefresh = null
        }
    }
    function step(forward) {
        if (manager.status === "loading") {
            queuedSteps += forward ? 1 : -1
            return
        }
        const current = screen.Window.activeFocusItem
        if (!current)
            return
        const next = current.nextItemInFocusChain(forward)
        if (next && contains(next)) {
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
            page.ensureVisible(next)
        }
    }

    Keys.onPressed: (event) => {
        if (event.modifiers & Qt.ControlModifier)
            return
        switch (event.key) {
        case Qt.Key_Down:
        case Qt.Key_Right:
            event.accepted = true
            step(true)
            break
        case Qt.Key_Up:
        case Qt.Key_Left:
            event.accepted = true
            step(false)
            break
        case Qt.Key_Escape:
        case Qt.Key_Back:
            event.accepted = true
            close()
            break
        }
    }

    ManageSourcesController {
        id: manager
        onErrorMessage: (text) => AppSnackBar.error(text)
        onSuccessMessage: (text) => AppSnackBar.success(text)
        onDeletionFinished: deleteDialog.close()
        onAddAllowed: if (screen.stack) screen.stack.push(Qt.resolvedUrl("AddSourceScreen.qml"), { isOnboarding: false })
        onEditAllowed: (id) => {
            if (screen.stack)
                screen.stack.push(Qt.resolvedUrl("AddSourceScreen.qml"), { isOnboarding: false, playlistId: id })
        }
        onDeleteAllowed: (id) => {
            screen.pendingDeleteId = id
            deleteDialog.open()
        }
        onSourcesChanged: if (manager.status !== "loading" && screen.queuedSteps !== 0) Qt.callLater(screen.replayQueuedSteps)
        onRefreshChanged: Qt.callLater(screen.followRefreshFocus)
        onOtherFocusRequested: (index) => Qt.callLater(() => {
            const card = otherCards.itemAt(index)
            if (card) {
                card.focusActivate()
                page.ensureVisible(card)
            }
        })
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Component.onCompleted: lockGate.isLocked ? lockGate.focusUnlock() : backButton.forceActiveFocus()

    // The header.
    Row {
        id: header
        x: Responsive.safePadding
        y: 16
        spacing: 16
        AccountBackButton {
            id: backButton
            objectName: "manageBackButton"
            onBack: screen.close()
        }
        Rectangle {
            width: 44
            height: 44
            radius: 12
            anchors.verticalCenter: parent.verticalCenter
            color: AppColors.withOpacity(AppColors.accent, 0.18)
            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.folderSimple; size: 24; color: AppColors.accent }
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: AppTexts.l10n.sourceManageTitle
            textStyle: AppTextStyles.pageTitle
            font.pixelSize: Responsive.usesPhoneLayout ? 20 : 24
        }
    }

    // Under the header, while the sources are locked: their card, the back button still above it.
    ParentalControlScopeGate {
        id: lockGate
        objectName: "manageSourcesLock"
        visible: !isOpen
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        // ParentalControlScope's sources.
        scopes: [1]
        onIsLockedChanged: if (isLocked) focusUnlock()
        // The unlock button goes with the card: the page takes the focus back.
        onIsOpenChanged: if (isOpen) Qt.callLater(() => {
            if (lockGate.activeFocus || !screen.Window.activeFocusItem || !screen.contains(screen.Window.activeFocusItem))
                backButton.forceActiveFocus()
        })
    }

    Column {
        visible: manager.status === "loading" && lockGate.isOpen
        anchors.centerIn: parent
        spacing: 16
        LoadingSpinner { size: 36; anchors.horizontalCenter: parent.horizontalCenter }
        StyledText { text: AppTexts.l10n.sourceLoadingSources; textStyle: AppTextStyles.bodyMedium }
    }

    Column {
        visible: manager.status === "error" && lockGate.isOpen
        anchors.centerIn: parent
        width: Math.min(520, parent.width - 48)
        spacing: 12
        AppIconGlyph { codePoint: AppIcons.warning; size: 48; color: "#FFC107"; anchors.horizontalCenter: parent.horizontalCenter }
        StyledText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: AppTexts.l10n.sourceUnableToLoad; textStyle: AppTextStyles.h2 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: manager.errorText
            maximumLineCount: 3
            elide: Text.ElideRight
            wrapMode: Text.WordWrap
            textStyle: AppTextStyles.bodySmall
            color: AppColors.textSecondary
        }
    }

    // No source at all.
    Column {
        objectName: "manageSourcesEmpty"
        visible: manager.status === "data" && !manager.hasActive && lockGate.isOpen
        anchors.centerIn: parent
        width: Math.min(520, parent.width - 2 * Responsive.safePadding)
        spacing: 16
        Rectangle {
            width: Responsive.usesPhoneLayout ? 80 : 110
            height: width
            radius: 24
            anchors.horizontalCenter: parent.horizontalCenter
            color: AppColors.withOpacity(AppColors.accent, 0.14)
            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.folderSimple; size: parent.width * 0.45; color: AppColors.accent }
        }
        StyledText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: AppTexts.l10n.sourceNoneConfigured; textStyle: AppTextStyles.h2 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.sourceAddToStart
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        ComplianceBanner { width: parent.width; onOpen: manager.openLegalMentions() }
        SourceFormButton {
            objectName: "emptyAddSource"
            width: parent.width
            fillWidth: true
            text: AppTexts.l10n.sourceAddSource
            iconCodePoint: AppIcons.plus
            accentColor: "white"
            fillColor: "#31506D"
            onActivated: screen.openAddSource()
        }
    }

    Flickable {
        id: page
        visible: manager.status === "data" && manager.hasActive && lockGate.isOpen
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        // Room on both sides for the focus frames of the items at the edges, which the clip would cut.
        readonly property int focusRoom: 8
        width: Math.min(720, parent.width - 2 * Responsive.safePadding) + 2 * focusRoom
        anchors.horizontalCenter: parent.horizontalCenter
        contentHeight: content.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        function ensureVisible(item) {
            const point = item.mapToItem(content, 0, 0)
            if (point.y < contentY)
                contentY = Math.max(0, point.y - 24)
            else if (point.y + item.height > contentY + height)
                contentY = Math.min(contentHeight - height, point.y + item.height - height + 24)
        }

        Column {
            id: content
            x: page.focusRoom
            width: page.width - 2 * page.focusRoom
            spacing: 0

            Item {
                width: parent.width
                height: Math.max(activeTitles.implicitHeight, addButton.implicitHeight)
                Column {
                    id: activeTitles
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    spacing: 4
                    StyledText { text: AppTexts.l10n.sourceActiveSection; textStyle: AppTextStyles.sectionTitle }
                    StyledText { text: manager.active.name || ""; textStyle: AppTextStyles.bodyMedium; color: AppColors.textSecondary }
                }
                SourceFormButton {
                    id: addButton
                    objectName: "addSourceButton"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    text: AppTexts.l10n.sourceAddSource
                    iconCodePoint: AppIcons.plus
                    accentColor: "white"
                    fillColor: "#31506D"
                    verticalPadding: 10
                    onActivated: screen.openAddSource()
                }
            }
            Item { width: 1; height: 12 }
            SourceRefreshBanner {
                id: refreshBanner
                visible: manager.refreshingId !== 0
                width: parent.width
                sourceName: manager.refreshName
                phase: manager.refreshText
                done: manager.refreshDone
                total: manager.refreshTotal
                cancellable: manager.refreshCancellable
                onCancelRequested: manager.cancelRefresh()
            }
            Item { width: 1; height: refreshBanner.visible ? 12 : 0 }
            ActiveSourcePanel {
                id: activePanel
                width: parent.width
                source: manager.active
                onRefresh: manager.refresh(manager.active.playlistId)
                onEdit: screen.openEdit(manager.active.playlistId)
                onRemove: screen.askDelete(manager.active.playlistId)
            }
            Item { width: 1; height: 16 }
            ComplianceBanner { width: parent.width; onOpen: manager.openLegalMentions() }
            Item { width: 1; height: 24 }
            StyledText { text: AppTexts.l10n.sourceOtherSection; textStyle: AppTextStyles.sectionTitle }
            StyledText {
                objectName: "otherSourcesSubtitle"
                text: manager.otherSubtitle
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
            }
            Item { width: 1; height: 12 }
            Row {
                visible: manager.reorderPossible || manager.saving
                height: visible ? 28 : 0
                spacing: 8
                StyledText {
                    text: manager.reorderPossible ? AppTexts.l10n.sourceReorderHint : AppTexts.l10n.sourceOrderTitle
                    textStyle: AppTextStyles.caption
                    color: AppColors.textSecondary
                }
                LoadingSpinner { visible: manager.saving; size: 16; strokeWidth: 2 }
                StyledText { visible: manager.saving; text: AppTexts.l10n.sourceSaving; textStyle: AppTextStyles.caption; color: AppColors.textSecondary }
            }
            Rectangle {
                visible: manager.others.count === 0
                width: parent.width
                height: visible ? 64 : 0
                radius: 14
                color: AppColors.surface1
                border.width: 1
                border.color: AppColors.border
                Row {
                    anchors.centerIn: parent
                    spacing: 10
                    AppIconGlyph { codePoint: AppIcons.plus; size: 18; color: AppColors.textSecondary }
                    StyledText { text: AppTexts.l10n.sourceAddAnotherHint; textStyle: AppTextStyles.bodySmall; color: AppColors.textSecondary }
                }
            }
            Item {
                id: cardsArea
                width: parent.width
                height: cardsColumn.height

                // The drag of a card's handle: the slot it would land in, before the card at that index.
                property int dragFrom: -1
                property int dragSlot: -1
                function slotAt(y) {
                    for (let i = 0; i < otherCards.count; ++i) {
                        const item = otherCards.itemAt(i)
                        if (item && y < item.y + item.height / 2)
                            return i
                    }
                    return otherCards.count
                }

                Column {
                    id: cardsColumn
                    width: parent.width
                    spacing: 12
                    Repeater {
                        id: otherCards
                        model: manager.others
                        delegate: OtherSourceCard {
                            id: otherCard
                            required property int index
                            required property var source
                            width: content.width
                            objectName: "sourceCard-" + index
                            opacity: cardsArea.dragFrom === index ? 0.55 : 1
                            sourceValues: source
                            reorderPossible: manager.reorderPossible
                            onActivate: manager.activate(source.playlistId)
                            onRefresh: manager.refresh(source.playlistId)
                            onEdit: screen.openEdit(source.playlistId)
                            onRemove: screen.askDelete(source.playlistId)
                            onMove: (delta) => manager.moveOther(index, delta)
                            onDragStarted: (y) => {
                                cardsArea.dragFrom = index
                                cardsArea.dragSlot = cardsArea.slotAt(otherCard.y + y)
                            }
                            onDragMoved: (y) => cardsArea.dragSlot = cardsArea.slotAt(otherCard.y + y)
                            onDragEnded: (dropped) => {
                                const from = cardsArea.dragFrom
                                const slot = cardsArea.dragSlot
                                cardsArea.dragFrom = -1
                                cardsArea.dragSlot = -1
                                // The drop rebuilds the cards, this one included: nothing is read after it.
                                if (dropped)
                                    manager.dropOther(from, slot)
                            }
                        }
                    }
                }
                // Where the dragged card would land.
                Rectangle {
                    objectName: "sourceDropIndicator"
                    visible: cardsArea.dragFrom >= 0 && cardsArea.dragSlot >= 0
                    width: parent.width
                    height: 3
                    radius: 1.5
                    color: AppColors.accent
                    y: {
                        if (!visible)
                            return 0
                        const at = otherCards.itemAt(Math.min(cardsArea.dragSlot, otherCards.count - 1))
                        if (!at)
                            return 0
                        return cardsArea.dragSlot < otherCards.count ? at.y - 7 : at.y + at.height + 4
                    }
                }
            }
        }
    }

    ThemedDialog {
        id: deleteDialog
        objectName: "deleteSourceDialog"
        title: AppTexts.l10n.sourceDeleteTitle
        backdropSource: screen
        barrierDismissible: !manager.deleting
        backDismissible: !manager.deleting
        onOpened: cancelDelete.forceActiveFocus()

        StyledText {
            width: parent.width
            text: AppTexts.l10n.sourceDeleteBody
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        actions: [
            ThemedButton {
                id: cancelDelete
                objectName: "cancelDelete"
                variant: "dialogSecondary"
                text: AppTexts.l10n.sourceCancel
                enabled: !manager.deleting
                KeyNavigation.right: confirmDelete
                onClicked: deleteDialog.close()
            },
            ThemedButton {
                id: confirmDelete
                objectName: "confirmDelete"
                variant: "dialogDestructive"
                text: manager.deleting ? "" : AppTexts.l10n.sourceDelete
                enabled: !manager.deleting
                KeyNavigation.left: cancelDelete
                onClicked: manager.deleteSource(screen.pendingDeleteId)
                LoadingSpinner {
                    anchors.centerIn: parent
                    visible: manager.deleting
                    size: 18
                    strokeWidth: 2
                    color: "white"
                }
            }
        ]
    }
}
