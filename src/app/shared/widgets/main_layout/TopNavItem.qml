import QtQuick
import Orvik

// One item of the top bar: a glyph and (unless icon-only) its label. Becoming the current destination
// plays a 280 ms selection: the glyph pops to 1.14 and back while it lifts and turns into its selected
// form, the label brightens, thickens and spreads, and the pill fills; leaving it plays the same
// backwards. An item selected when
// first shown starts selected; with reduced motion every change is immediate.
FocusScope {
    id: item

    property int codePoint: 0
    property string label: ""
    property bool iconOnly: false
    property bool selected: false
    property bool selectedIsBold: false
    property bool markBackground: true
    // The pill's fill while selected; white at 9.5 % without one.
    property color selectedColor: "transparent"
    property bool compact: false
    signal activated()

    // 0 idle .. 1 selected, run linearly; each look takes its own curve of it.
    property real selection: selected ? 1 : 0
    readonly property real popShare: 0.44
    readonly property real iconScale: selection < popShare
                                      ? 1 + 0.14 * curves.outCubic(selection / popShare)
                                      : 1 + 0.14 * (1 - curves.inOutCubic((selection - popShare) / (1 - popShare)))
    readonly property real lift: curves.outCubic(selection)
    readonly property color ink: Qt.rgba(1, 1, 1, 0.72 + (0.98 - 0.72) * selection)
    readonly property bool pillFilled: selected && markBackground

    implicitWidth: pill.width
    implicitHeight: pill.height
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()
    Keys.onSpacePressed: activated()

    // Under reduced motion the value follows the flag at once.
    MotionBehavior on selection {
        NumberAnimation { duration: 280 }
    }

    QtObject {
        id: curves
        function outCubic(t) { const u = 1 - t; return 1 - u * u * u }
        function inCubic(t) { return t * t * t }
        function inOutCubic(t) { return t < 0.5 ? 4 * t * t * t : 1 - Math.pow(-2 * t + 2, 3) / 2 }
    }

    Rectangle {
        id: pill
        height: item.compact ? 40 : 46
        width: row.implicitWidth + (item.iconOnly ? height - glyph.size : (item.compact ? 28 : 36))
        radius: item.compact ? 16 : 18
        color: item.pillFilled ? (item.selectedColor.a > 0 ? item.selectedColor : Qt.rgba(1, 1, 1, 0.095))
                               : (hover.hovered ? AppColors.glassWhiteLow : "transparent")
        readonly property bool ringed: item.activeFocus && AppTheme.showsFocusRing
        border.width: ringed ? AppTheme.focusRingWidth : (item.pillFilled ? 1 : 0)
        border.color: ringed ? AppColors.focusBorder : Qt.rgba(1, 1, 1, 0.06)
        scale: item.activeFocus ? 1.018 : 1.0
        MotionBehavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        MotionBehavior on color { ColorAnimation { duration: 280; easing.type: Easing.OutCubic } }

        // The selected pill's shadow: black at 8 %, 8 below.
        Rectangle {
            z: -1
            y: 8
            width: parent.width
            height: parent.height
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.08)
            visible: item.pillFilled
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: item.compact ? 6 : 8

            // The idle and the selected glyph cross-fade: the incoming one rises from 18 % of its
            // height below and grows from 0.82 while it fades in.
            Item {
                id: glyph
                readonly property real size: (item.iconOnly ? 20 : 18) - (item.compact ? 2 : 0)
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -2 * item.lift
                width: size
                height: size
                scale: item.iconScale

                Repeater {
                    model: 2
                    AppIconGlyph {
                        required property int index
                        readonly property bool selectedGlyph: index === 1
                        readonly property real shown: selectedGlyph
                                                      ? (item.selected ? curves.outCubic(item.selection) : curves.inCubic(item.selection))
                                                      : (item.selected ? curves.inCubic(1 - item.selection) : curves.outCubic(1 - item.selection))
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: (parent.height - height) / 2 + 0.18 * glyph.size * (1 - shown)
                        visible: shown > 0
                        opacity: shown
                        scale: 0.82 + 0.18 * shown
                        codePoint: item.codePoint
                        active: selectedGlyph && !item.selectedIsBold
                        font.family: selectedGlyph ? (item.selectedIsBold ? AppIcons.boldFamily : AppIcons.fillFamily)
                                                   : AppIcons.resolve(false)
                        size: glyph.size
                        color: item.ink
                    }
                }
            }
            StyledText {
                visible: !item.iconOnly
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -item.lift
                text: item.label
                // The weight blends in the steps the font has: every other weight would be looked up
                // and its glyphs drawn anew in each frame of the selection, for the same picture.
                textStyle: AppTextStyles.tuned(AppTextStyles.buttonSmall, item.compact ? 14 : 15,
                                               100 * Math.round(5 + 2 * item.selection), 0.02 + 0.16 * item.selection)
                color: item.ink
            }
        }

        HoverHandler { id: hover }
        TapHandler { onTapped: item.activated() }
    }
}
