import QtQuick
import Orvik

// The translucent form card of the account screens.
Rectangle {
    default property alias content: column.data
    property real padding: 24

    implicitHeight: column.implicitHeight + 2 * padding
    radius: 16
    color: AppColors.withOpacity(AppColors.surface1, 0.72)
    border.color: AppColors.glassBorder
    border.width: 1

    Column {
        id: column
        x: parent.padding
        y: parent.padding
        width: parent.width - 2 * parent.padding
        spacing: 14
    }
}
