import QtQuick
import Orvik

// A loading placeholder of a category list: `count` bars 38 high whose widths repeat every four bars
// (72, 58, 84 and 66 % of the width), shimmering unless motion is reduced.
Item {
    id: skeleton

    property int count: 12

    implicitHeight: column.implicitHeight + 16
    clip: true

    SkeletonShimmer {
        anchors.fill: parent
        anchors.margins: 8
        Column {
            id: column
            width: parent.width
            Repeater {
                model: skeleton.count
                delegate: Item {
                    required property int index
                    width: column.width
                    height: 48
                    Rectangle {
                        y: 5
                        width: column.width * SkeletonRules.categoryBarFraction(parent.index)
                        height: 38
                        radius: 8
                        color: AppColors.surface2
                    }
                }
            }
        }
    }
}
