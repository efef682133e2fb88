import QtQuick
import Orvik

// A loading placeholder of a list: `count` rows 80 high, each a square and two lines, shimmering unless
// motion is reduced.
Item {
    id: skeleton

    property int count: 10

    implicitHeight: column.implicitHeight
    clip: true

    SkeletonShimmer {
        anchors.fill: parent
        Column {
            id: column
            width: parent.width
            topPadding: 8
            bottomPadding: 8
            Repeater {
                model: skeleton.count
                delegate: Item {
                    width: column.width
                    height: 88
                    Rectangle {
                        x: 8
                        y: 4
                        width: parent.width - 16
                        height: 80
                        radius: 8
                        color: AppColors.surface2
                        Rectangle { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 64; height: 64; radius: 8; color: AppColors.surface1 }
                        Column {
                            x: 84
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle { width: 140; height: 14; radius: 4; color: AppColors.surface1 }
                            Rectangle { width: 200; height: 10; radius: 4; color: AppColors.surface1 }
                        }
                    }
                }
            }
        }
    }
}
