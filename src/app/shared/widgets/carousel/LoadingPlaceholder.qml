import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// One placeholder of a loading rail, the size of an item; with `sweep` (0..1) a lighter band crosses
// it diagonally, else it is a plain second-surface card.
Item {
    id: placeholder

    property real sweep: -1

    Rectangle {
        id: base
        anchors.fill: parent
        radius: 12
        color: AppColors.surface2
        visible: placeholder.sweep < 0
    }
    LinearGradient {
        anchors.fill: parent
        visible: placeholder.sweep >= 0
        source: base
        start: Qt.point(0, 0)
        end: Qt.point(width, height)
        gradient: Gradient {
            GradientStop { position: CarouselRowRules.shimmerStart(placeholder.sweep); color: AppColors.surface2 }
            GradientStop { position: Math.max(0, Math.min(1, placeholder.sweep)); color: AppColors.withOpacity(AppColors.surface2, 0.5) }
            GradientStop { position: CarouselRowRules.shimmerEnd(placeholder.sweep); color: AppColors.surface2 }
        }
    }
}
