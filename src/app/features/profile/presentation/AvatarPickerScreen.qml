import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvik

// "Choose an avatar": a full page over whatever opened it, one tab per category, a grid of the tab's
// presets; a tile closes the page with its preset, the back button or the back key without one.
Popup {
    id: page

    property string currentId

    signal picked(string presetId)

    function openFor(avatarId) {
        currentId = avatarId || ""
        tabs.currentIndex = AvatarRules.categoryIndex(currentId)
        open()
    }

    objectName: "avatar-picker"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    // The control that had the focus gets it back when this closes.
    property Item returnFocusTo: null
    onAboutToShow: returnFocusTo = parent ? parent.Window.activeFocusItem : null
    onClosed: if (returnFocusTo) returnFocusTo.forceActiveFocus()
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: AppColors.background }

    onOpened: Qt.callLater(() => grids.itemAt(tabs.currentIndex).focusFirst())

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            ProfileFocusable {
                id: back
                objectName: "avatar-picker-back"
                width: 44
                height: 44
                borderRadius: 22
                Accessible.name: AppTexts.l10n.profileCancel
                KeyNavigation.down: tabs
                onActivated: page.close()
                AppIconGlyph {
                    anchors.centerIn: parent
                    codePoint: AppIcons.arrowLeft
                    size: 24
                    color: AppColors.textPrimary
                }
            }
            StyledText {
                text: AppTexts.l10n.avatarPickerTitle
                textStyle: AppTextStyles.h2
            }
        }

        TabBar {
            id: tabs
            objectName: "avatar-picker-tabs"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            background: null
            KeyNavigation.down: grids.itemAt(currentIndex)
            Repeater {
                model: [AppTexts.l10n.avatarCategoryCinema, AppTexts.l10n.avatarCategoryCompanions,
                        AppTexts.l10n.avatarCategoryCharacters, AppTexts.l10n.avatarCategoryNature,
                        AppTexts.l10n.avatarCategoryPassions]
                TabButton {
                    text: modelData
                    width: implicitWidth
                    padding: 12
                    contentItem: StyledText {
                        text: parent.text
                        textStyle: AppTextStyles.label
                        color: parent.checked ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    background: Rectangle {
                        color: parent.checked ? AppColors.selectedNavBackground : "transparent"
                        radius: AppTheme.cornerRadius
                        border.width: parent.activeFocus && AppTheme.showsFocusRing ? 2 : 0
                        border.color: AppColors.focusBorder
                    }
                }
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            Repeater {
                id: grids
                model: 5

                GridView {
                    id: grid
                    required property int index
                    objectName: "avatar-grid-" + index
                    readonly property real side: AvatarRules.tileSide(width)
                    function focusFirst() {
                        grid.forceActiveFocus()
                        const current = presets.currentRow
                        grid.currentIndex = current >= 0 ? current : 0
                    }
                    clip: true
                    // Each cell carries its spacing on its right, so the last column makes the right margin.
                    leftMargin: AvatarRules.gridSpacing
                    topMargin: AvatarRules.gridSpacing
                    bottomMargin: AvatarRules.gridSpacing
                    cellWidth: side + AvatarRules.gridSpacing
                    cellHeight: side + AvatarRules.gridSpacing
                    keyNavigationEnabled: true
                    activeFocusOnTab: true
                    highlightFollowsCurrentItem: false
                    Keys.onUpPressed: (event) => {
                        if (currentIndex < AvatarRules.gridColumns(width))
                            tabs.forceActiveFocus()
                        else
                            event.accepted = false
                    }
                    Keys.onReturnPressed: page.choose(currentItem.presetId)
                    Keys.onEnterPressed: page.choose(currentItem.presetId)
                    Keys.onSpacePressed: page.choose(currentItem.presetId)
                    model: AvatarPresetListModel {
                        id: presets
                        category: grid.index
                        currentId: page.currentId
                    }
                    delegate: Item {
                        required property string presetId
                        required property string label
                        required property bool isCurrent
                        required property int index
                        readonly property bool focused: grid.activeFocus && GridView.isCurrentItem
                        objectName: presetId
                        width: grid.side
                        height: grid.side
                        Accessible.role: Accessible.Button
                        Accessible.name: label
                        Accessible.selected: isCurrent

                        Item {
                            anchors.fill: parent
                            scale: parent.focused ? 1.05 : 1
                            Behavior on scale { NumberAnimation { duration: 120 } }

                            AvatarWidget {
                                avatarId: presetId
                                name: ""
                                size: grid.side
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: isCurrent
                                color: "transparent"
                                radius: AvatarRules.cornerRadius(grid.side)
                                border.width: 4
                                border.color: AppColors.selectedNavBackground
                                AppIconGlyph {
                                    anchors.centerIn: parent
                                    codePoint: AppIcons.check
                                    size: 32
                                    color: "white"
                                }
                            }
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -4
                                visible: parent.parent.focused && AppTheme.showsFocusRing
                                color: "transparent"
                                radius: AvatarRules.cornerRadius(grid.side) + 4
                                border.width: AppTheme.focusRingWidth
                                border.color: AppColors.focusBorder
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.choose(presetId)
                        }
                    }
                }
            }
        }
    }

    function choose(presetId) {
        if (!presetId)
            return
        close()
        picked(presetId)
    }
}
