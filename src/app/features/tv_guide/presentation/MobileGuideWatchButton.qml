import QtQuick
import Orvik

// The play button of a phone guide row.
FocusableScaleWidget {
    id: button

    property string label: ""

    width: 48
    height: 48
    borderRadius: 24
    tooltip: label
    Accessible.role: Accessible.Button
    Accessible.name: label
    AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.play; size: 22; color: AppColors.textPrimary }
}
