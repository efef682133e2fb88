import QtQuick
import Orvik

// The hours over the remote-control guide's rows: a tick and a time every half hour, the whole hours
// taller and bold, and the current time as a red bar with a small triangle while it lies in the day.
Item {
    id: header

    // Maps of "x", "label" and "hour".
    property var marks: []
    property real nowX: -1
    property bool tvLayout: Responsive.isTV
    readonly property color nowColor: "#E50914"
    readonly property bool showsNow: nowX >= 0 && nowX <= width

    height: 36

    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 0.5; color: AppColors.border }

    Repeater {
        model: header.marks
        Item {
            required property var modelData
            x: modelData.x
            height: header.height
            Rectangle {
                y: header.height * (parent.modelData.hour ? 0.2 : 0.45)
                width: 0.5
                height: header.height - y
                color: AppColors.border
            }
            Text {
                x: 6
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
}
