import QtQuick
import Orvik

// The category column of the desktop catalogues: "All" first, then the groups under their shown names.
// Enter or a click chooses a group; Right hands the focus to the screen's content; Down on the last
// entry stays there. Only the rows near the view are built.
FocusScope {
    id: sidebar

    property string title: AppTexts.l10n.categoriesTitle
    property alias groups: categories.groups
    property alias customNames: categories.customNames
    property string selectedGroup: ""
    property var onRequestContentFocus: null
    signal groupSelected(string name)

    width: 244
    implicitHeight: 480

    function focusSelectedCategory() {
        list.currentIndex = categories.rowOf(selectedGroup)
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        list.forceActiveFocus()
    }

    CategoryListModel {
        id: categories
        allLabel: AppTexts.l10n.categoriesAll
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: AppColors.withOpacity(AppColors.surface1, 0.86)
        border.width: 1
        border.color: AppColors.glassBorder
    }

    StyledText {
        id: header
        x: 20
        y: 18
        width: parent.width - 40
        text: sidebar.title
        font: AppTextStyles.sized(AppTextStyles.h3, 22).font
        color: AppColors.textPrimary
    }

    ListView {
        id: list
        objectName: "categoryList"
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        clip: true
        focus: true
        model: categories
        cacheBuffer: 240
        reuseItems: true
        keyNavigationEnabled: true
        highlightMoveDuration: 120
        delegate: FocusScope {
            id: entry
            required property int index
            required property string name
            required property string label
            required property bool isAll
            readonly property bool selected: isAll ? sidebar.selectedGroup.length === 0 : name === sidebar.selectedGroup
            objectName: isAll ? "category_all" : "category_" + name
            width: ListView.view.width
            height: Math.max(44, rowLabel.implicitHeight + 20)
            focus: ListView.isCurrentItem
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: label

            Keys.onReturnPressed: sidebar.groupSelected(name)
            Keys.onEnterPressed: sidebar.groupSelected(name)
            Keys.onRightPressed: (event) => {
                if (typeof sidebar.onRequestContentFocus === "function") {
                    sidebar.onRequestContentFocus()
                    event.accepted = true
                } else {
                    event.accepted = false
                }
            }
            Keys.onDownPressed: (event) => {
                if (index === list.count - 1)
                    event.accepted = true
                else
                    event.accepted = false
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: 12
                color: entry.selected ? AppColors.selectedNavBackground
                                      : (entry.activeFocus ? AppColors.glassWhiteLow : "transparent")
                border.width: entry.activeFocus && AppTheme.showsFocusRing ? AppTheme.focusRingWidth : 0
                border.color: AppColors.focusBorder
            }
            StyledText {
                id: rowLabel
                anchors.verticalCenter: parent.verticalCenter
                x: 14
                width: parent.width - 28 - (entry.selected ? 24 : 0)
                text: entry.label
                textStyle: AppTextStyles.smallInfo
                color: entry.selected || entry.activeFocus ? AppColors.textPrimary : AppColors.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 2
            }
            AppIconGlyph {
                visible: entry.selected
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.checkCircle
                active: true
                size: 16
                color: AppColors.accent
            }
            TapHandler { onTapped: { list.currentIndex = entry.index; entry.forceActiveFocus(); sidebar.groupSelected(entry.name) } }
        }
    }
}
