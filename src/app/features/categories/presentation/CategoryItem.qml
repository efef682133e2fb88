import QtQuick
import Orvik

// One row of the categories sidebar outside the desktop look and in reorder mode: in reorder mode a
// drag handle, the label (the custom name, else the stored name), a rename button, and the move mark
// on the picked row; else the label (custom or cleaned name) with the lock mark, an optional count
// pill and the selected mark. The label grows to all its lines while the row has the focus.
FocusableScaleWidget {
    id: row

    property string label: ""
    property bool reorderMode: false
    property bool picked: false
    property bool locked: false
    property bool draggable: false
    property bool renameable: false
    property string countLabel: ""
    readonly property bool themed: DeriroDedavorScope.active
    signal renameRequested()

    // Answers whether the row has a rename button to take the focus.
    function focusRename() {
        if (!renameButton.visible)
            return false
        renameButton.forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    // The handle was dragged and let go at this point of the window.
    signal dragFinished(point scenePoint)

    focusScale: 1.02
    showFocusGlow: false
    focusBorderColor: "white"
    borderRadius: 8
    implicitWidth: 220
    implicitHeight: Math.max(40, labelText.implicitHeight + 24) + 8

    Item {
        width: row.width
        height: row.height

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            radius: 8
            color: row.reorderMode ? (row.picked ? Qt.rgba(1, 1, 1, 0.12) : AppColors.withOpacity(AppColors.surface2, 0.5))
                                   : (row.selected ? (row.themed ? AppColors.selectedNavBackground : Qt.rgba(1, 1, 1, 0.1))
                                                   : (row.themed ? "transparent" : Qt.rgba(1, 1, 1, 0.025)))
            border.width: row.reorderMode ? (row.picked ? 1.5 : 0) : (row.selected ? 1 : (row.themed ? 0 : 0.8))
            border.color: row.picked ? Qt.rgba(1, 1, 1, 0.5)
                        : (row.selected ? (row.themed ? AppColors.border : Qt.rgba(1, 1, 1, 0.5)) : Qt.rgba(1, 1, 1, 0.05))

            Row {
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIconGlyph {
                    visible: row.reorderMode && row.draggable
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xEAE2
                    size: 20
                    color: AppColors.textSecondary
                    DragHandler {
                        id: drag
                        target: null
                        onActiveChanged: if (!active) row.dragFinished(drag.centroid.scenePosition)
                    }
                }
                FocusExpandingText {
                    id: labelText
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (row.reorderMode && row.draggable ? 28 : 0) - (row.locked ? 26 : 0)
                           - (renameButton.visible ? renameButton.width + 8 : 0) - (countPill.visible ? countPill.width + 8 : 0) - 26
                    focusItem: row
                    text: row.label
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, row.selected ? 600 : 500)
                    color: row.picked || (row.selected && !row.reorderMode && !row.themed) ? "white" : "#F4F1EA"
                }
                AppIconGlyph {
                    visible: row.locked
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xE2FA
                    size: 18
                    color: Qt.rgba(1, 1, 1, 0.72)
                }
                Rectangle {
                    id: countPill
                    objectName: row.objectName.length > 0 ? row.objectName + "-count" : ""
                    visible: row.countLabel.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: countText.implicitWidth + 16
                    height: 24
                    radius: 12
                    color: Qt.rgba(1, 1, 1, 0.08)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.12)
                    StyledText {
                        id: countText
                        anchors.centerIn: parent
                        text: row.countLabel
                        textStyle: AppTextStyles.caption
                        color: Qt.rgba(1, 1, 1, 0.84)
                    }
                }
                FocusableScaleWidget {
                    id: renameButton
                    objectName: row.objectName.length > 0 ? row.objectName + "-rename" : ""
                    visible: row.reorderMode && row.renameable
                    anchors.verticalCenter: parent.verticalCenter
                    focusScale: 1.05
                    borderRadius: 8
                    tooltip: AppTexts.l10n.renameCategory
                    keyHandler: (event, pressed) => {
                        if (!pressed || event.key !== Qt.Key_Left)
                            return false
                        row.forceActiveFocus(Qt.TabFocusReason)
                        return true
                    }
                    onTapped: row.renameRequested()
                    Rectangle {
                        width: 28
                        height: 28
                        radius: 8
                        color: Qt.rgba(1, 1, 1, 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.12)
                        AppIconGlyph {
                            anchors.centerIn: parent
                            codePoint: 0xE3B4
                            size: 14
                            color: Qt.rgba(1, 1, 1, 0.84)
                        }
                    }
                }
                AppIconGlyph {
                    visible: (row.selected && !row.reorderMode) || (row.picked && row.reorderMode)
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: row.reorderMode ? 0xEAE2 : 0xE184
                    active: !row.reorderMode
                    size: 18
                    color: "white"
                }
            }
        }
    }
}
