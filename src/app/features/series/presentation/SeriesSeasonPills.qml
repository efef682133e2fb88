import QtQuick
import Orvik

// The seasons of the immersive series page as pills in a sideways list, the selected one light with a
// dark label. Left and Right walk them, OK selects one; Up and Down leave the row (`leaveUp`,
// `leaveDown`), as does Right past the last one (`leaveRight`).
ListView {
    id: pills

    property var seasons: []
    property int selectedIndex: -1
    property bool tv: false
    signal picked(int index)
    signal leaveUp()
    signal leaveDown()
    signal leaveRight()

    function focusSelected() {
        currentIndex = Math.max(0, selectedIndex)
        positionViewAtIndex(currentIndex, ListView.Contain)
        if (currentItem)
            currentItem.forceActiveFocus()
    }

    readonly property real pillHeight: tv ? 34 : 36
    height: pillHeight + 8
    orientation: ListView.Horizontal
    spacing: tv ? 8 : 10
    clip: false
    interactive: contentWidth > width
    model: seasons
    delegate: FocusableScaleWidget {
        id: pill
        required property int index
        required property var modelData
        readonly property bool chosen: index === pills.selectedIndex
        objectName: "seriesSeason-" + index
        y: 4
        width: label.implicitWidth + (pills.tv ? 28 : 32)
        height: pills.pillHeight
        focusScale: 1.05
        borderRadius: height / 2
        tooltip: modelData.name
        selected: chosen
        onTapped: pills.picked(index)
        onActiveFocusChanged: if (activeFocus) pills.currentIndex = index
        keyHandler: (event, pressed) => {
            if (!pressed)
                return false
            if (event.key === Qt.Key_Left) { if (index > 0) { pills.currentIndex = index - 1; pills.currentItem.forceActiveFocus() } return true }
            if (event.key === Qt.Key_Right) {
                if (index + 1 < pills.count) { pills.currentIndex = index + 1; pills.currentItem.forceActiveFocus() }
                else pills.leaveRight()
                return true
            }
            if (event.key === Qt.Key_Up) { pills.leaveUp(); return true }
            if (event.key === Qt.Key_Down) { pills.leaveDown(); return true }
            return false
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: pill.chosen ? Qt.rgba(1, 1, 1, 0.94) : Qt.rgba(0, 0, 0, 0.42)
            border.width: 1
            border.color: pill.chosen ? "white" : Qt.rgba(1, 1, 1, 0.16)
            Behavior on color { ColorAnimation { duration: AppMotion.duration(220) } }
            StyledText {
                id: label
                anchors.centerIn: parent
                text: pill.modelData.name
                textStyle: AppTextStyles.tuned(AppTextStyles.label, SeriesImmersiveRules.seasonPillLabelSize(pills.tv, Responsive.tvScaleFactor),
                                               pill.chosen ? 700 : 500)
                color: pill.chosen ? "#101114" : Qt.rgba(1, 1, 1, 0.9)
            }
        }
    }
}
