import QtQuick
import Orvik

// A line of facts that wraps like text, with `separator` (made for the index of the item that follows
// it; none leaves a plain gap) only between two items on the same line. The views of `delegate` and
// `separator` that declare `modelData` and `index` get those of their entry of `model`.
SeparatedWrapLayout {
    id: wrap

    property var model: []
    property Component delegate: null
    property Component separator: null
    readonly property int count: Array.isArray(model) ? model.length : 0

    maxWidth: parent ? parent.width : Number.POSITIVE_INFINITY

    Repeater {
        model: Math.max(0, 2 * wrap.count - 1)
        delegate: Loader {
            id: slot
            required property int index
            readonly property bool isSeparator: index % 2 === 1
            readonly property int itemIndex: isSeparator ? (index + 1) / 2 : index / 2
            readonly property var modelData: wrap.model[itemIndex]
            sourceComponent: isSeparator ? wrap.separator : wrap.delegate
            onLoaded: {
                if ("modelData" in item)
                    item.modelData = Qt.binding(() => slot.modelData)
                if ("index" in item)
                    item.index = Qt.binding(() => slot.itemIndex)
            }
        }
    }
}
