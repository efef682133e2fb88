import QtQuick
import Orvik

// One of the two input modes of the add-source form: the selected one is a tinted fill with bright text,
// without an edge, so that only the focus frame draws a light border.
FocusableScaleWidget {
    id: segment

    property string text: ""
    property int iconCodePoint: 0
    signal activated()

    tooltip: text
    borderRadius: 10
    onTapped: activated()

    Rectangle {
        width: segment.width
        height: segment.height
        radius: 10
        color: segment.selected ? AppColors.withOpacity(AppColors.accent, 0.18) : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Row {
            anchors.centerIn: parent
            spacing: 8
            AppIconGlyph {
                codePoint: segment.iconCodePoint
                active: segment.selected
                size: 18
                color: segment.selected ? AppColors.textPrimary : AppColors.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
            StyledText {
                text: segment.text
                textStyle: AppTextStyles.button
                color: segment.selected ? AppColors.textPrimary : AppColors.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: { segment.forceActiveFocus(); segment.activated() }
        }
    }
}
