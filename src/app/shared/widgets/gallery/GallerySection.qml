import QtQuick
import Orvik

// A titled band of the gallery holding the views of one state or family.
Column {
    id: section

    property string title: ""
    default property alias content: body.data

    width: parent ? parent.width : 0
    spacing: 12

    StyledText {
        x: Responsive.safePadding
        text: section.title
        textStyle: AppTextStyles.caption
        color: AppColors.textTertiary
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1.2
    }
    Item {
        id: body
        x: Responsive.safePadding
        width: section.width - 2 * Responsive.safePadding
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
