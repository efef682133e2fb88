import QtQuick
import Orvik

// One line of a source's information: the label on the left, the value (or a pill) on the right.
Item {
    id: row

    property string label: ""
    property string value: ""
    property color valueColor: AppColors.textPrimary
    property bool pill: false
    property bool compact: false

    implicitHeight: Math.max(labelText.implicitHeight, valueItem.height)

    StyledText {
        id: labelText
        width: row.width / 2 - 6
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        textStyle: AppTextStyles.caption
        font.pixelSize: row.compact ? 11 : 12
        color: AppColors.textSecondary
        elide: Text.ElideRight
    }
    Item {
        id: valueItem
        anchors.right: parent.right
        width: row.width / 2 - 6
        height: row.pill ? pillBox.height : valueText.implicitHeight
        Rectangle {
            id: pillBox
            visible: row.pill
            anchors.right: parent.right
            width: pillText.implicitWidth + 16
            height: pillText.implicitHeight + 6
            radius: height / 2
            color: AppColors.withOpacity(row.valueColor, 0.15)
            border.width: 1
            border.color: row.valueColor
            StyledText {
                id: pillText
                anchors.centerIn: parent
                text: row.value
                textStyle: AppTextStyles.caption
                font.pixelSize: row.compact ? 10 : 12
                font.weight: Font.DemiBold
                color: row.valueColor
            }
        }
        StyledText {
            id: valueText
            visible: !row.pill
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: row.value
            textStyle: AppTextStyles.bodySmall
            font.weight: Font.DemiBold
            color: row.valueColor
            elide: Text.ElideRight
        }
    }
}
