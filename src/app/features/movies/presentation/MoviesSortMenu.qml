import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The sort choice of the movies tab: the five offered orders, the current one marked and focused when
// it opens; Enter or a click chooses, Back or Escape closes without a change.
Popup {
    id: menu

    property int current: 0
    // The sort values in menu order, and their label.
    property var options: []
    property var labelOf: function(sort) { return "" }
    signal chosen(int sort)

    objectName: "moviesSortMenu"
    modal: true
    focus: true
    padding: 6
    width: 240
    background: Rectangle { radius: 12; color: AppColors.surface2; border.color: Qt.rgba(1, 1, 1, 0.12) }

    onOpened: {
        for (let i = 0; i < rows.count; ++i)
            if (options[i] === current) { rows.itemAt(i).forceActiveFocus(); return }
        rows.itemAt(0).forceActiveFocus()
    }

    contentItem: Column {
        Repeater {
            id: rows
            model: menu.options
            delegate: FocusableScaleWidget {
                id: row
                required property int modelData
                required property int index
                objectName: "moviesSortOption-" + modelData
                width: 228
                height: 48
                focusScale: 1.0
                borderRadius: 8
                KeyNavigation.up: index > 0 ? rows.itemAt(index - 1) : null
                KeyNavigation.down: index < rows.count - 1 ? rows.itemAt(index + 1) : null
                onTapped: { menu.chosen(modelData); menu.close() }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: row.activeFocus ? Qt.rgba(1, 1, 1, 0.14) : "transparent"
                }
                AppIconGlyph {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.check
                    size: 16
                    color: AppColors.accent
                    visible: row.modelData === menu.current
                }
                StyledText {
                    x: 40
                    anchors.verticalCenter: parent.verticalCenter
                    text: { AppTexts.l10n; return menu.labelOf(row.modelData) }
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textPrimary
                }
            }
        }
    }
}
