import QtQuick
import Orvik

// The hours over the remote-control guide's rows: a tick and a time every half hour, the whole hours
// taller and bold, and the current time as a red bar with a small triangle while it lies in the day,
// under the times. A time whose start is scrolled off the left edge hides rather than show its end.
Item {
    id: header

    // Maps of "x", "label" and "hour".
    property var marks: []
    property real nowX: -1
    // The hours' horizontal scroll.
    property real scrollX: 0
    property bool tvLayout: Responsive.isTV
    readonly property color nowColor: "#E50914"
    readonly property bool showsNow: nowX >= 0 && nowX <= width
    readonly property real markStep: marks.length > 1 ? marks[1].x - marks[0].x : width
    // The marks before this one have their time cut by the left edge. It changes once a half hour of
    // scroll, and then only the marks it passes are told: a binding in every mark would be evaluated.
    readonly property int firstWholeLabel: markStep > 0 ? Math.ceil((scrollX - labelInset) / markStep) : 0
    readonly property real labelInset: 6
    // What the marks were last told.
    property int labelsFrom: 0
    onFirstWholeLabelChanged: {
        const from = firstWholeLabel
        for (let i = Math.max(0, Math.min(labelsFrom, from)); i < Math.min(markItems.count, Math.max(labelsFrom, from)); ++i)
            markItems.itemAt(i).labelShown = i >= from
        labelsFrom = from
    }

    height: 36

    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 0.5; color: AppColors.border }

    Rectangle {
        visible: header.showsNow
        x: header.nowX - 1
        width: 2
        height: header.height
        color: header.nowColor
    }
    Text {
        visible: header.showsNow
        x: header.nowX - width / 2
        y: 1
        text: "▼"
        font.pixelSize: 8
        color: header.nowColor
    }

    Repeater {
        id: markItems
        model: header.marks
        Item {
            id: mark
            required property var modelData
            required property int index
            property bool labelShown: true
            Component.onCompleted: labelShown = index >= header.firstWholeLabel
            x: modelData.x
            height: header.height
            Rectangle {
                y: header.height * (parent.modelData.hour ? 0.2 : 0.45)
                width: 0.5
                height: header.height - y
                color: AppColors.border
            }
            Text {
                x: header.labelInset
                visible: mark.labelShown
                height: header.height
                verticalAlignment: Text.AlignVCenter
                text: parent.modelData.label
                font.family: "Inter"
                font.pixelSize: header.tvLayout ? 15 : 13
                font.weight: parent.modelData.hour ? Font.Bold : Font.DemiBold
                color: parent.modelData.hour ? AppColors.textPrimary : AppColors.textSecondary
            }
        }
    }
}
