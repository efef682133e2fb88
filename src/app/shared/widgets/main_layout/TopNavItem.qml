import QtQuick
import Orvik

// One item of the desktop top navigation: a glyph and (unless icon-only) its label; the current
// destination's item is marked.
FocusScope {
    id: item

    property int codePoint: 0
    property string label: ""
    property bool iconOnly: false
    property bool selected: false
    property bool selectedIsBold: false
    property bool markBackground: true
    property bool compact: false
    signal activated()

    implicitWidth: pill.width
    implicitHeight: pill.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    Rectangle {
        id: pill
        height: item.compact ? 40 : 46
        width: row.implicitWidth + (item.iconOnly ? 0 : 32) + (item.iconOnly ? height - glyph.width : 0)
        radius: height / 2
        color: item.selected && item.markBackground ? AppColors.selectedNavBackground
                                                    : (hover.hovered ? AppColors.glassWhiteLow : "transparent")
        border.width: item.activeFocus && AppTheme.showsFocusRing ? AppTheme.focusRingWidth : 0
        border.color: AppColors.focusBorder
        scale: item.activeFocus ? 1.05 : 1.0
        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            AppIconGlyph {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                codePoint: item.codePoint
                active: item.selected && !item.selectedIsBold
                font.family: item.selected ? (item.selectedIsBold ? AppIcons.boldFamily : AppIcons.fillFamily)
                                           : AppIcons.resolve(false)
                size: item.compact ? 20 : 22
                color: item.selected || item.activeFocus ? "white" : AppColors.textSecondary
            }
            StyledText {
                visible: !item.iconOnly
                anchors.verticalCenter: parent.verticalCenter
                text: item.label
                textStyle: AppTextStyles.sized(AppTextStyles.buttonSmall, item.compact ? 13 : 14)
                color: item.selected || item.activeFocus ? "white" : AppColors.textSecondary
            }
        }

        HoverHandler { id: hover }
        TapHandler { onTapped: item.activated() }
    }
}
