import QtQuick
import Orvik

// The tab strip of a sports sheet: one chip per tab. Left and Right walk the chips. Beside the
// details the focus enters the strip on the selected tab and moving it selects the tab it reaches,
// and the vertical arrows do nothing; below them a chip is chosen by activation.
FocusScope {
    id: strip

    // [{key, label}]
    property var tabs: []
    property string selected: ""
    property bool beside: false
    signal chosen(string key)

    // Set once the focus has entered on the selected tab; cleared when it leaves the strip.
    property bool entered: false
    onActiveFocusChanged: if (!activeFocus) entered = false

    implicitHeight: flow.implicitHeight
    implicitWidth: flow.implicitWidth

    function chipOf(key) {
        for (let i = 0; i < chips.count; ++i) {
            if (chips.itemAt(i).tabKey === key)
                return chips.itemAt(i)
        }
        return null
    }
    function focusSelected() {
        const chip = chipOf(selected) || chips.itemAt(0)
        if (chip)
            chip.forceActiveFocus()
    }

    Flow {
        id: flow
        width: strip.width
        spacing: 8
        Repeater {
            id: chips
            model: strip.tabs
            delegate: FocusableScaleWidget {
                id: chip
                required property var modelData
                required property int index
                readonly property string tabKey: modelData.key
                objectName: "sportsSheetTab-" + modelData.key
                selected: modelData.key === strip.selected
                focusScale: 1.04
                borderRadius: 18
                tooltip: modelData.label
                width: label.implicitWidth + 32
                height: 36
                onTapped: strip.chosen(tabKey)
                onActiveFocusChanged: {
                    if (!activeFocus || !strip.beside)
                        return
                    if (!strip.entered) {
                        strip.entered = true
                        if (!selected) {
                            Qt.callLater(() => { if (strip.visible) strip.focusSelected() })
                            return
                        }
                    }
                    strip.chosen(tabKey)
                }
                keyHandler: (event, pressed) => {
                    if (event.key === Qt.Key_Left && index > 0) {
                        if (pressed)
                            chips.itemAt(index - 1).forceActiveFocus()
                        return true
                    }
                    if (event.key === Qt.Key_Right && index < chips.count - 1) {
                        if (pressed)
                            chips.itemAt(index + 1).forceActiveFocus()
                        return true
                    }
                    return strip.beside && (event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                }
                Rectangle {
                    width: chip.width
                    height: chip.height
                    radius: height / 2
                    color: chip.selected ? "#162332" : AppColors.surface1
                    border.width: 1
                    border.color: chip.selected ? Qt.rgba(AppColors.accent.r, AppColors.accent.g, AppColors.accent.b, 0.7) : AppColors.border
                    StyledText {
                        id: label
                        anchors.centerIn: parent
                        text: chip.modelData.label
                        textStyle: AppTextStyles.sized(AppTextStyles.label, 13)
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                        color: chip.selected ? AppColors.textPrimary : AppColors.textSecondary
                    }
                }
            }
        }
    }
}
