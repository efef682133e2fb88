import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// The series sort: the current sort's label with a caret; OK opens the menu 48 below with the current
// sort focused, Up and Down walk it, OK chooses, Back closes it.
FocusableScaleWidget {
    id: button

    property int sort: 0
    property var menu: []
    // The label of a sort (the menu's entries).
    property var labelOf: null
    // The button's text: the current sort's label unless given.
    property string faceText: labelOf ? labelOf(sort) : ""
    signal chosen(int sort)

    function open() {
        menuLoader.use().open()
    }

    width: face.implicitWidth
    height: 52
    focusScale: 1.03
    borderRadius: 12
    tooltip: faceText
    onTapped: open()

    Rectangle {
        id: face
        implicitWidth: row.implicitWidth + 32
        height: button.height
        radius: 12
        color: button.activeFocus ? AppColors.withOpacity("white", 0.16) : AppColors.surface2
        border.width: button.activeFocus ? 2 : 1
        border.color: button.activeFocus ? "white" : AppColors.border
        Row {
            id: row
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.slidersHorizontal
                size: 18
                color: AppColors.textPrimary
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.faceText
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 600)
            }
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.caretDown
                size: 14
                color: AppColors.textSecondary
            }
        }
    }

    // Built the first time it opens.
    FirstUseLoader {
        id: menuLoader
        sourceComponent: Popup {
            id: menuPopup
            objectName: "seriesSortMenu"
            y: 48
            x: button.width - width
            width: 240
            padding: 8
            modal: true
            focus: true
            dim: false
            closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
            background: Rectangle {
                radius: 12
                color: AppColors.surface2
                border.width: 1
                border.color: AppColors.border
            }
            onOpened: {
                const row = button.menu.indexOf(button.sort)
                entries.itemAt(Math.max(0, row)).forceActiveFocus()
            }
            onClosed: button.forceActiveFocus()

            contentItem: Column {
                Repeater {
                    id: entries
                    model: button.menu
                    delegate: FocusableDialogOption {
                        id: entry
                        required property int modelData
                        required property int index
                        objectName: "seriesSortEntry-" + modelData
                        width: menuPopup.availableWidth
                        height: 48
                        tooltip: button.labelOf ? button.labelOf(modelData) : ""
                        KeyNavigation.down: index + 1 < entries.count ? entries.itemAt(index + 1) : null
                        KeyNavigation.up: index > 0 ? entries.itemAt(index - 1) : null
                        Keys.onBackPressed: menuPopup.close()
                        onTapped: {
                            menuPopup.close()
                            button.chosen(modelData)
                        }
                        StyledText {
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            text: entry.tooltip
                            textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, entry.modelData === button.sort ? 700 : 500)
                            color: entry.modelData === button.sort ? AppColors.accent : AppColors.textPrimary
                        }
                    }
                }
            }
        }
    }
}
