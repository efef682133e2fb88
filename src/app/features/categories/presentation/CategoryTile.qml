import QtQuick
import Orvik

// One row of the phone category sheet: a 40-pixel glyph box, the label on one line and the selected
// mark (or the given trailing views); a selected row carries a 3-pixel accent bar on its left edge.
Item {
    id: tile

    property string label: ""
    property int glyph: 0
    property bool selected: false
    default property alias trailing: trailingRow.data
    readonly property bool themed: DeriroDedavorScope.active
    signal tapped()

    implicitHeight: 68
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selected: selected
    Accessible.onPressAction: tile.tapped()

    Rectangle {
        anchors.fill: parent
        color: tile.selected ? (tile.themed ? AppColors.selectedNavBackground : AppColors.withOpacity(AppColors.accent, 0.14))
                             : (press.pressed ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
        Behavior on color { ColorAnimation { duration: AppMotion.duration(160) } }
        Rectangle {
            visible: tile.selected
            width: 3
            height: parent.height
            color: AppColors.accent
        }
    }
    Row {
        x: 20
        width: parent.width - 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14
        Rectangle {
            width: 40
            height: 40
            radius: 10
            color: tile.selected && !tile.themed ? AppColors.withOpacity(AppColors.accent, 0.22) : AppColors.surface2
            border.width: tile.selected ? 1 : 0
            border.color: tile.themed ? AppColors.border : AppColors.withOpacity(AppColors.accent, 0.45)
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: tile.glyph !== 0 ? tile.glyph : 0xE25A
                active: tile.selected
                size: 20
                color: tile.selected ? "white" : AppColors.textSecondary
            }
        }
        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 54 - trailingRow.width - (mark.visible ? 34 : 0)
            text: tile.label
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 15, tile.selected ? 600 : 400)
            color: tile.selected ? "white" : "#F4F1EA"
        }
        Row {
            id: trailingRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
        }
        AppIconGlyph {
            id: mark
            visible: tile.selected && trailingRow.children.length === 0
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xE184
            active: true
            size: 20
            color: AppColors.accent
        }
    }
    TapHandler { id: press; onTapped: tile.tapped() }
}
