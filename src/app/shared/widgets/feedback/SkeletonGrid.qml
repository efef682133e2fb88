import QtQuick
import Orvik

// A loading placeholder of a poster grid: twelve cards at 20:33 in the layout's columns, shimmering
// unless motion is reduced; `status` (a view, usually TvProgressiveLoadingStatus) stands over it.
Item {
    id: skeleton

    property int count: 12
    property real aspectRatio: 20 / 33
    property Component status: null
    readonly property real padding: Responsive.safePadding
    readonly property int columns: Math.max(1, Responsive.gridColumns)
    readonly property real spacing: SkeletonRules.gridSpacing(Responsive.usesPhoneLayout, Responsive.isDesktop)
    readonly property real cellWidth: (width - 2 * padding - (columns - 1) * spacing) / columns

    clip: true

    SkeletonShimmer {
        anchors.fill: parent
        anchors.leftMargin: skeleton.padding
        anchors.rightMargin: skeleton.padding
        Grid {
            columns: skeleton.columns
            columnSpacing: skeleton.spacing
            rowSpacing: skeleton.spacing
            Repeater {
                model: skeleton.count
                delegate: Column {
                    width: skeleton.cellWidth
                    height: skeleton.cellWidth / skeleton.aspectRatio
                    spacing: 0
                    Rectangle {
                        width: parent.width
                        height: parent.height - 8 - 14 - 4 - 10
                        radius: Responsive.isNativeTablet ? 14 : 12
                        color: AppColors.surface2
                    }
                    Item { width: 1; height: 8 }
                    Rectangle { width: parent.width; height: 14; radius: 4; color: AppColors.surface2 }
                    Item { width: 1; height: 4 }
                    Rectangle { width: 80; height: 10; radius: 4; color: AppColors.surface2 }
                }
            }
        }
    }
    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        y: skeleton.padding
        width: Math.min(implicitWidth, skeleton.width - 2 * skeleton.padding)
        sourceComponent: skeleton.status
    }
}
