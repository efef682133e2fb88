import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The category column of the desktop and TV catalogues: a header with the edit button, the pinned
// entries, then "All" and the groups in the profile's saved order under their shown names (only the
// rows near the view are built). Enter or a click chooses a group (`groupSelected`, "" for all; a locked
// entry only reports `lockedCategorySelected`); Right hands the focus to the content when
// `onRequestContentFocus` is given; Down on the last row stays there. The edit button opens reorder
// mode after the parental check: Enter picks a row, Up and Down move it, the handle drags it, the pencil
// renames it, and Reset (after a confirmation) restores the source's order; leaving stores the order.
FocusScope {
    id: sidebar

    property string title: AppTexts.l10n.categoriesTitle
    property string contentType: ""
    property var groups: []
    // "loading", "ready" or "error".
    property string groupsStatus: "ready"
    property string selectedGroup: ""
    property var hiddenGroups: []
    // Records of `icon`, `id` and `label`.
    // { id, label, icon }, plus `action` on an entry that opens something rather than naming a group.
    property var pinnedEntries: []
    // The number the "All" row shows beside its label; empty for none.
    property string allCountLabel: ""
    property var onRequestContentFocus: null
    property bool tvMode: false
    property bool desktopLayout: !tvMode
    property var lockedCategoryLabels: ({})
    property bool sensitiveCategoriesLocked: false
    property Item dialogBackdrop: null
    readonly property alias controller: controller
    readonly property bool themed: DeriroDedavorScope.active
    readonly property bool reorderMode: controller.reorderMode
    signal groupSelected(string name)
    signal lockedCategorySelected(string id)
    // The groups could not be read and the user asked to try again.
    signal retryRequested()

    implicitWidth: tvMode ? 244 : 280
    implicitHeight: 480

    // The focus on the selected group's row, else on "All"; on the retry button when the groups failed.
    function focusSelectedCategory() {
        if (errorView.item) {
            errorView.item.forceActiveFocus(Qt.OtherFocusReason)
            return
        }
        for (let i = 0; i < pinnedRepeater.count; ++i) {
            const pinned = pinnedRepeater.itemAt(i)
            if (pinned && pinned.selectable && pinned.modelData.id === selectedGroup && pinned.item) {
                pinned.item.forceActiveFocus(Qt.OtherFocusReason)
                return
            }
        }
        if (focusRowNamed(selectedGroup))
            return
        // No row to land on (no groups, or the selected one is gone): the first pinned entry, else the
        // edit button, so the focus never leaves the sidebar for nowhere.
        if (pinnedRepeater.count > 0)
            focusPinned(0)
        else
            focusEditButton()
    }
    // False when the list has no such row to take the focus.
    function focusRowNamed(name) {
        const row = controller.rowOf(name)
        if (!list.visible || row < 0 || row >= list.count)
            return false
        list.positionViewAtIndex(row, ListView.Contain)
        list.currentIndex = row
        const entry = list.itemAtIndex(row)
        if (entry)
            entry.forceActiveFocus(Qt.OtherFocusReason)
        else
            list.forceActiveFocus(Qt.OtherFocusReason)
        return list.activeFocus
    }
    function focusEditButton() { editButton.forceActiveFocus(Qt.OtherFocusReason) }
    readonly property bool editButtonFocused: editButton.activeFocus
    function requestContentFocus() {
        if (typeof onRequestContentFocus === "function")
            onRequestContentFocus()
    }
    function afterSelection() {
        if (tvMode)
            requestContentFocus()
    }

    CategoriesSidebarController {
        id: controller
        contentType: sidebar.contentType
        groups: sidebar.groups
        groupsStatus: sidebar.groupsStatus
        hiddenGroups: sidebar.hiddenGroups
        selectedGroup: sidebar.selectedGroup
        lockedCategoryLabels: sidebar.lockedCategoryLabels
        sensitiveCategoriesLocked: sidebar.sensitiveCategoriesLocked
        allLabel: AppTexts.l10n.categoriesAll
        onGroupSelected: (name) => {
            sidebar.groupSelected(name === undefined || name === null ? "" : name)
            sidebar.afterSelection()
        }
        onLockedCategorySelected: (id) => sidebar.lockedCategorySelected(id)
    }
    // The groups read again (a source refreshed in the background) build the rows again: the row the
    // focus was on keeps it while it is still listed, else "All" takes it.
    Connections {
        target: controller
        property var focusedRowName: null
        function onModelAboutToBeReset() {
            focusedRowName = list.activeFocus && list.currentItem ? list.currentItem.name : null
        }
        function onModelReset() {
            const name = focusedRowName
            focusedRowName = null
            if (name !== null)
                sidebar.focusRowNamed(name)
        }
    }

    // Built only for the floating form that shows it.
    Loader {
        active: !sidebar.themed && !sidebar.desktopLayout
        anchors.fill: panel
        sourceComponent: DropShadow {
            source: panel
            radius: 24
            samples: 33
            // Blurred once and kept: the panel seldom changes, and blurring it again on every frame of a
            // scrolling list next to it costs more than the rest of the frame under software rendering.
            cached: true
            verticalOffset: 8
            color: Qt.rgba(0, 0, 0, 0.35)
        }
    }
    // The flat desktop form, square and full height, casts its shadow to the right only: a gradient
    // strip, where the blur's shader alone costs a software renderer half a second to build.
    Rectangle {
        visible: !sidebar.themed && sidebar.desktopLayout
        x: parent.width
        width: 24
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.35) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        id: panel
        anchors.fill: parent
        radius: sidebar.desktopLayout ? 0 : (sidebar.themed ? 12 : 24)
        color: sidebar.themed ? AppColors.surface1 : "transparent"
        border.width: sidebar.desktopLayout ? 0 : 1
        border.color: AppColors.border
        gradient: sidebar.themed ? null : frosted
        Gradient {
            id: frosted
            GradientStop { position: 0; color: AppColors.withOpacity(AppColors.surface1, 0.92) }
            GradientStop { position: 1; color: AppColors.withOpacity(AppColors.background, 0.94) }
        }
        Rectangle {
            visible: sidebar.desktopLayout
            anchors.right: parent.right
            width: 1
            height: parent.height
            color: AppColors.border
        }
    }

    Column {
        id: top
        width: parent.width
        topPadding: 16

        Item {
            width: parent.width
            height: 48
            StyledText {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40 - editButton.width
                text: sidebar.title
                textStyle: AppTextStyles.tuned(AppTextStyles.h3, 22, 700)
                color: AppColors.textPrimary
            }
            FocusableScaleWidget {
                id: editButton
                objectName: "categoriesEditButton"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                focusScale: 1.05
                borderRadius: 10
                tooltip: sidebar.reorderMode ? AppTexts.l10n.categoriesDoneLabel : AppTexts.l10n.categoriesEditLabel
                onTapped: controller.toggleReorderMode()
                Rectangle {
                    width: 36
                    height: 36
                    radius: 10
                    color: sidebar.reorderMode ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 0.06)
                    border.width: 1
                    border.color: sidebar.reorderMode ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(1, 1, 1, 0.1)
                    AppIconGlyph {
                        anchors.centerIn: parent
                        codePoint: sidebar.reorderMode ? 0xE182 : 0xE3B4
                        active: sidebar.reorderMode
                        size: 18
                        color: "white"
                    }
                }
            }
        }

        Column {
            visible: !sidebar.reorderMode && sidebar.pinnedEntries.length > 0
            width: parent.width
            topPadding: 4
            Repeater {
                id: pinnedRepeater
                model: sidebar.reorderMode ? [] : sidebar.pinnedEntries
                delegate: Loader {
                    id: pinnedEntry
                    required property var modelData
                    required property int index
                    // An entry with an action of its own opens something instead of being a group.
                    readonly property bool selectable: typeof modelData.action !== "function"
                    function activate() {
                        if (selectable)
                            controller.selectPinned(modelData.id)
                        else
                            modelData.action()
                    }
                    width: top.width
                    sourceComponent: sidebar.desktopLayout ? desktopPinned : remotePinned
                    Component {
                        id: desktopPinned
                        DesktopCategoryItem {
                            objectName: "category_" + pinnedEntry.modelData.id
                            width: top.width
                            label: pinnedEntry.modelData.label
                            glyph: pinnedEntry.modelData.icon
                            selected: pinnedEntry.selectable && pinnedEntry.modelData.id === sidebar.selectedGroup
                            keyHandler: (event, pressed) => sidebar.pinnedKey(event, pressed, this, pinnedEntry.index)
                            onTapped: pinnedEntry.activate()
                        }
                    }
                    Component {
                        id: remotePinned
                        PinnedCategoryItem {
                            objectName: "category_" + pinnedEntry.modelData.id
                            width: top.width
                            label: pinnedEntry.modelData.label
                            glyph: pinnedEntry.modelData.icon
                            selected: pinnedEntry.selectable && pinnedEntry.modelData.id === sidebar.selectedGroup
                            keyHandler: (event, pressed) => sidebar.pinnedKey(event, pressed, this, pinnedEntry.index)
                            onTapped: pinnedEntry.activate()
                        }
                    }
                }
            }
        }
        Rectangle {
            visible: (!sidebar.reorderMode && sidebar.pinnedEntries.length > 0) || sidebar.tvMode
            x: 16
            width: parent.width - 32
            height: 1
            color: AppColors.border
        }
    }

    // Up and Down walk the pinned entries; Down from the last one reaches "all", Up from the first is
    // left to the page (the edit button).
    function focusPinned(index) {
        const entry = pinnedRepeater.itemAt(index)
        if (entry && entry.item)
            entry.item.forceActiveFocus(Qt.OtherFocusReason)
    }
    function pinnedKey(event, pressed, row, index) {
        if (pressed && event.key === Qt.Key_Up && index > 0) {
            focusPinned(index - 1)
            return true
        }
        if (pressed && event.key === Qt.Key_Down) {
            // Without group rows under the last pinned entry the focus stays on it.
            if (index + 1 < pinnedRepeater.count)
                focusPinned(index + 1)
            else
                focusRowNamed("")
            return true
        }
        switch (CategoryRowKeys.pinnedRow(event.key, pressed, typeof onRequestContentFocus === "function")) {
        case CategoryRowKeys.MoveFocusLeft:
            FocusMoves.moveFocus(row, FocusMoves.Left)
            return true
        case CategoryRowKeys.MoveFocusRight:
            FocusMoves.moveFocus(row, FocusMoves.Right)
            return true
        case CategoryRowKeys.ContentFocus:
            requestContentFocus()
            return true
        default:
            return false
        }
    }
    function rowKey(event, pressed, row, entry) {
        if (pressed && event.key === Qt.Key_Up && !controller.reorderMode && entry.index === 0 && pinnedRepeater.count > 0) {
            focusPinned(pinnedRepeater.count - 1)
            return true
        }
        const action = CategoryRowKeys.categoryRow(event.key, pressed, controller.reorderMode, entry.picked,
                                                   entry.canMoveUp, entry.canMoveDown, entry.last,
                                                   typeof onRequestContentFocus === "function")
        switch (action) {
        case CategoryRowKeys.MoveFocusLeft:
            FocusMoves.moveFocus(row, FocusMoves.Left)
            return true
        case CategoryRowKeys.Swallow:
            return true
        case CategoryRowKeys.ContentFocus:
            requestContentFocus()
            return true
        case CategoryRowKeys.MoveUp:
            controller.moveUp(entry.index)
            return true
        case CategoryRowKeys.MoveDown:
            controller.moveDown(entry.index)
            return true
        case CategoryRowKeys.FocusRename:
            return row.focusRename()
        default:
            return false
        }
    }

    Item {
        id: area
        anchors.top: top.bottom
        anchors.topMargin: 4
        anchors.bottom: resetButton.visible ? resetButton.top : parent.bottom
        anchors.bottomMargin: 8
        width: parent.width
        clip: true

        LaterLoader {
            width: parent.width
            wanted: sidebar.groupsStatus === "loading" && controller.visibleCount === 0
            sourceComponent: SkeletonCategoryList {
                objectName: "categoriesLoading"
                count: 12
            }
        }
        // The error and the empty state are built only while they show.
        Loader {
            id: errorView
            active: sidebar.groupsStatus === "error" && controller.visibleCount === 0
            anchors.fill: parent
            sourceComponent: ErrorStateWidget {
                objectName: "categoriesError"
                retryAction: function() { sidebar.retryRequested() }
            }
        }
        Loader {
            active: sidebar.groupsStatus === "ready" && controller.visibleCount === 0
            anchors.centerIn: parent
            width: parent.width - 32
            sourceComponent: Column {
                objectName: "categoriesEmpty"
                spacing: 12
                AppIconGlyph { anchors.horizontalCenter: parent.horizontalCenter; codePoint: AppIcons.folderSimple; size: 48; color: AppColors.textSecondary }
                StyledText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: AppTexts.l10n.categoriesEmpty
                    textStyle: AppTextStyles.bodyMedium
                    wrapMode: Text.WordWrap
                }
            }
        }

        ListView {
            id: list
            objectName: "categoryList"
            visible: controller.visibleCount > 0
            anchors.fill: parent
            clip: true
            focus: true
            model: controller
            cacheBuffer: 240
            reuseItems: true
            keyNavigationEnabled: true
            highlightMoveDuration: 120
            boundsBehavior: Flickable.StopAtBounds
            delegate: FocusScope {
                id: entry
                required property int index
                required property string name
                required property string label
                required property string customName
                required property bool isAll
                required property bool selected
                required property bool picked
                required property bool locked
                required property bool last
                required property bool canMoveUp
                required property bool canMoveDown
                readonly property string rowName: isAll ? "category_all" : "category_" + name
                readonly property string countLabel: isAll && !controller.reorderMode ? sidebar.allCountLabel : ""
                width: ListView.view.width
                height: loader.item ? loader.item.implicitHeight : 44
                focus: ListView.isCurrentItem
                onActiveFocusChanged: if (activeFocus) list.currentIndex = index

                function tap() {
                    if (controller.reorderMode)
                        controller.togglePicked(index)
                    else
                        controller.selectRow(index)
                }
                Loader {
                    id: loader
                    width: entry.width
                    focus: true
                    sourceComponent: sidebar.desktopLayout && !controller.reorderMode ? desktopRow : remoteRow
                }
                Component {
                    id: desktopRow
                    DesktopCategoryItem {
                        objectName: entry.rowName
                        width: entry.width
                        focus: true
                        label: entry.label
                        glyph: entry.locked ? 0xE2FA : 0
                        selected: entry.selected
                        trailingText: entry.countLabel
                        keyHandler: (event, pressed) => sidebar.rowKey(event, pressed, this, entry)
                        onTapped: entry.tap()
                    }
                }
                Component {
                    id: remoteRow
                    CategoryItem {
                        objectName: entry.rowName
                        width: entry.width
                        focus: true
                        label: entry.label
                        selected: entry.selected
                        picked: entry.picked
                        locked: entry.locked
                        countLabel: entry.countLabel
                        reorderMode: controller.reorderMode
                        draggable: controller.reorderMode && !entry.isAll
                        renameable: controller.reorderMode && !entry.isAll
                        keyHandler: (event, pressed) => sidebar.rowKey(event, pressed, this, entry)
                        onTapped: entry.tap()
                        onRenameRequested: renameDialog.use().openFor(entry.name, entry.customName)
                        onDragFinished: (scenePoint) => sidebar.dropDraggedRow(entry.index, scenePoint)
                    }
                }
            }
        }
    }

    // A row's handle let go over another row: the name lands before it (after it when moving down).
    function dropDraggedRow(from, scenePoint) {
        const point = list.mapFromItem(null, scenePoint.x, scenePoint.y)
        const target = list.indexAt(point.x + list.contentX, point.y + list.contentY)
        if (target > 0 && target !== from)
            controller.reorder(from, target > from ? target + 1 : target)
    }

    // Built only while the order can be reset: outside reorder mode it never shows.
    Loader {
        id: resetButton
        active: sidebar.reorderMode && controller.hasSavedOrder
        visible: active
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        x: 12
        width: parent.width - 24
        height: 44
        sourceComponent: FocusableScaleWidget {
            objectName: "categoriesResetButton"
            focusScale: 1.05
            borderRadius: 10
            tooltip: AppTexts.l10n.reset
            onTapped: resetDialog.use().open()
            Rectangle {
                width: resetButton.width
                height: 44
                radius: 10
                color: Qt.rgba(1, 1, 1, 0.06)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.12)
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xE1A0; size: 18; color: "white" }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: AppTexts.l10n.reset
                        textStyle: AppTextStyles.buttonSmall
                    }
                }
            }
        }
    }

    // The dialogs are built the first time they open.
    FirstUseLoader {
        id: renameDialog
        sourceComponent: RenameCategoryDialog {
            id: rename
            backdropSource: sidebar.dialogBackdrop
            onFinished: (action, text) => controller.rename(categoryName, action, text)
            // The rows may have been built again meanwhile: the focus goes back to the renamed one.
            onClosed: Qt.callLater(function() {
                if (!list.activeFocus)
                    sidebar.focusRowNamed(rename.categoryName)
            })
        }
    }
    FirstUseLoader {
        id: resetDialog
        sourceComponent: ResetCategoryOrderDialog {
            backdropSource: sidebar.dialogBackdrop
            onConfirmed: controller.resetOrder()
        }
    }
}
