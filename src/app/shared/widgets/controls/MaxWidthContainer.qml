import QtQuick
import Orvik

// Its child centred and at most `maxWidth` wide; with `tabletOnly`, only native tablets limit it (the
// reading width of the tablet pages), elsewhere the child takes the whole width.
Item {
    id: container

    default property alias content: holder.data
    property real maxWidth: 720
    property bool tabletOnly: false
    // Horizontal placement of the limited child: Qt.AlignHCenter, Qt.AlignLeft or Qt.AlignRight.
    property int alignment: Qt.AlignHCenter

    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: tabletOnly ? SharedControlRules.readingWidth(Responsive.isNativeTablet, container.maxWidth, container.width)
                          : Math.min(container.maxWidth, container.width)
        height: container.height
        x: container.alignment === Qt.AlignLeft ? 0
         : (container.alignment === Qt.AlignRight ? container.width - width : (container.width - width) / 2)
        onChildrenChanged: {
            for (const child of children)
                child.width = Qt.binding(() => holder.width)
        }
    }
}
