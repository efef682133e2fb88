import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The category picker of the phone and tablet catalogues, shown as a bottom sheet or, on a tablet in
// landscape, as a side panel: quick filters, "all" and the groups in the profile's order under their
// shown names, filtered by a search remembered per content type. Reorder mode drags the groups by their
// handle and renames them; the order is stored when it ends; Reset restores the source's order.
// `selected(id)` gives the chosen id, undefined for all.
Item {
    id: sheet

    property string selectedGroup: ""
    property var groups: []
    property string groupsStatus: "ready"
    property string contentType: ""
    property var pinnedEntries: []
    property string allLabel: AppTexts.l10n.categoriesAll
    property bool asSidePanel: false
    // The tallest the bottom sheet may grow; its list scrolls within.
    property real maxHeight: 600
    property Item dialogBackdrop: null
    readonly property alias controller: controller
    readonly property bool themed: DeriroDedavorScope.active
    readonly property real cornerRadius: themed ? 16 : 24
    signal selected(var id)
    signal closeRequested()
    signal orderChanged()

    implicitHeight: column.implicitHeight

    // Back closes the sheet from anywhere in it.
    function closeOnBack(event) {
        if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
            event.accepted = true
            BackKeyRelease.takeReleaseOfCurrentKey()
            closeRequested()
        }
    }
    Keys.onPressed: (event) => closeOnBack(event)

    CategorySheetController {
        id: controller
        contentType: sheet.contentType
        groups: sheet.groups
        selectedGroup: sheet.selectedGroup
        pinnedEntries: sheet.pinnedEntries
        allLabel: sheet.allLabel
        onOrderChanged: sheet.orderChanged()
    }
    Component.onCompleted: {
        search.text = controller.rememberedQuery()
        controller.setSearchQuery(search.text)
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.surface1
        radius: sheet.cornerRadius
        // Only the corners on the open side are rounded.
        Rectangle {
            color: AppColors.surface1
            width: sheet.asSidePanel ? sheet.cornerRadius : parent.width
            height: sheet.asSidePanel ? parent.height : sheet.cornerRadius
            x: 0
            y: sheet.asSidePanel ? 0 : parent.height - height
        }
    }

    Column {
        id: column
        width: parent.width

        Item {
            width: parent.width
            height: sheet.asSidePanel ? 24 : 20
            Rectangle {
                visible: !sheet.asSidePanel
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: AppColors.withOpacity(AppColors.textSecondary, 0.3)
            }
        }

        Item {
            width: parent.width
            height: 52
            StyledText {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                text: AppTexts.l10n.categoriesTitle
                textStyle: AppTextStyles.h3
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                LoadingSpinner { visible: controller.saving; anchors.verticalCenter: parent.verticalCenter; size: 18 }
                SheetIconButton {
                    objectName: "sheetResetButton"
                    visible: controller.hasSavedOrder && !controller.reorderMode && !controller.saving
                    glyph: 0xE1A0
                    label: AppTexts.l10n.reset
                    onTapped: controller.resetOrder()
                }
                SheetIconButton {
                    objectName: "sheetReorderButton"
                    visible: !controller.saving
                    glyph: controller.reorderMode ? 0xE182 : 0xE3B4
                    highlighted: controller.reorderMode
                    label: controller.reorderMode ? AppTexts.l10n.categoriesDoneLabel : AppTexts.l10n.categoriesEditLabel
                    onTapped: {
                        const entering = !controller.reorderMode
                        controller.toggleReorderMode()
                        if (entering)
                            search.text = ""
                    }
                }
                SheetIconButton {
                    objectName: "sheetCloseButton"
                    glyph: AppIcons.close
                    label: AppTexts.l10n.close
                    onTapped: sheet.closeRequested()
                }
            }
        }

        AppTextField {
            id: search
            objectName: "sheetSearchField"
            x: 16
            width: parent.width - 32
            height: 44
            enabled: !controller.reorderMode
            placeholderText: controller.reorderMode ? AppTexts.l10n.categorySearchDisabledInReorder
                                                    : AppTexts.l10n.categorySearchHint
            placeholderTextColor: AppColors.textTertiary
            color: AppColors.textPrimary
            font: AppTextStyles.bodyMedium.font
            leftPadding: 40
            rightPadding: 40
            onTextEdited: controller.setSearchQuery(text)
            // The field would keep Back for itself.
            Keys.onPressed: (event) => sheet.closeOnBack(event)
            background: Rectangle {
                radius: 12
                color: AppColors.surface2
                border.width: search.activeFocus ? 1.4 : 1
                border.color: search.activeFocus ? Qt.rgba(1, 1, 1, 0.55) : AppColors.border
            }
            AppIconGlyph {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.magnifyingGlass
                size: 18
            }
            AppIconGlyph {
                visible: search.text.length > 0 && !controller.reorderMode
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.close
                size: 18
                TapHandler { onTapped: { search.text = ""; controller.setSearchQuery("") } }
            }
        }
        Item { width: 1; height: 12 }
        Rectangle { width: parent.width; height: 1; color: AppColors.border }

        Item {
            id: area
            width: parent.width
            height: sheet.asSidePanel ? Math.max(0, sheet.height - y - bottomSpace.height)
                                      : Math.min(list.contentHeight + 8, Math.max(160, sheet.maxHeight - y - bottomSpace.height))

            SkeletonCategoryList {
                visible: sheet.groupsStatus === "loading" && sheet.groups.length === 0
                width: parent.width
                count: 8
            }
            Column {
                visible: sheet.groupsStatus === "error" && sheet.groups.length === 0
                anchors.centerIn: parent
                spacing: 10
                AppIconGlyph { anchors.horizontalCenter: parent.horizontalCenter; codePoint: AppIcons.warningCircle; size: 40; color: AppColors.error }
                StyledText { text: AppTexts.l10n.errorLoadingContent; textStyle: AppTextStyles.bodyMedium }
            }
            Column {
                objectName: "sheetNoResults"
                visible: controller.noResults
                anchors.centerIn: parent
                spacing: 10
                AppIconGlyph { anchors.horizontalCenter: parent.horizontalCenter; codePoint: AppIcons.magnifyingGlass; size: 40 }
                StyledText { text: AppTexts.l10n.noResults; textStyle: AppTextStyles.bodyMedium }
            }
            ListView {
                id: list
                objectName: "sheetList"
                anchors.fill: parent
                anchors.topMargin: 4
                clip: true
                visible: !(sheet.groupsStatus !== "ready" && sheet.groups.length === 0)
                model: controller
                boundsBehavior: Flickable.StopAtBounds
                delegate: Loader {
                    id: row
                    required property int index
                    required property string kind
                    required property string name
                    required property string label
                    required property var icon
                    required property bool selected
                    required property string entryId
                    required property string customName
                    width: ListView.view.width
                    sourceComponent: kind === "header" ? headerRow : (kind === "reorder" ? reorderRow : choiceRow)
                    Component {
                        id: headerRow
                        CategorySectionHeader { width: row.width; title: row.label }
                    }
                    Component {
                        id: choiceRow
                        CategoryTile {
                            objectName: "sheetRow_" + (row.kind === "allCategory" ? "all" : row.entryId)
                            width: row.width
                            label: row.label
                            glyph: row.kind === "pinned" ? row.icon
                                 : (row.kind === "allCategory" ? CategoryLabels.contentTypeIcon(sheet.contentType) : 0)
                            selected: row.selected
                            onTapped: sheet.selected(row.kind === "allCategory" ? undefined : row.entryId)
                        }
                    }
                    Component {
                        id: reorderRow
                        CategoryTile {
                            objectName: "sheetReorder_" + row.name
                            width: row.width
                            label: row.label
                            onTapped: renameDialog.openFor(row.name, row.customName)
                            SheetIconButton {
                                glyph: 0xE3B4
                                label: AppTexts.l10n.renameCategory
                                small: true
                                onTapped: renameDialog.openFor(row.name, row.customName)
                            }
                            AppIconGlyph {
                                anchors.verticalCenter: parent.verticalCenter
                                codePoint: 0xEAE2
                                size: 20
                                DragHandler {
                                    id: drag
                                    target: null
                                    yAxis.enabled: true
                                    xAxis.enabled: false
                                    onActiveChanged: if (!active) sheet.dropDragged(row.index, drag.centroid.scenePosition)
                                }
                            }
                        }
                    }
                }
            }
        }
        Item { id: bottomSpace; width: 1; height: 16 }
    }

    // A handle let go over another row: indexes counted over the names only (after the "all" row).
    function dropDragged(fromRow, scenePoint) {
        const point = list.mapFromItem(null, scenePoint.x, scenePoint.y)
        const target = list.indexAt(point.x, point.y + list.contentY)
        if (target < 1 || target === fromRow)
            return
        const from = fromRow - 1
        const to = target - 1
        controller.dragReorder(from, to > from ? to + 1 : to)
    }

    RenameCategoryDialog {
        id: renameDialog
        backdropSource: sheet.dialogBackdrop
        onFinished: (action, text) => controller.rename(categoryName, action, text)
    }

    component SheetIconButton: FocusableScaleWidget {
        id: iconButton
        property int glyph: 0
        property string label: ""
        property bool highlighted: false
        property bool small: false
        focusScale: 1.05
        borderRadius: 10
        tooltip: label
        Rectangle {
            width: iconButton.small ? 30 : 36
            height: width
            radius: 10
            color: iconButton.highlighted ? Qt.rgba(1, 1, 1, 0.16) : Qt.rgba(1, 1, 1, 0.06)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.1)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: iconButton.glyph
                active: iconButton.highlighted
                size: iconButton.small ? 14 : 18
                color: "white"
            }
        }
    }
}
