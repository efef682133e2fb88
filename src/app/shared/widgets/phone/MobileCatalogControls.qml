import QtQuick
import Orvik

// The control block of a phone catalogue's header: the search view, then the category selector with
// the extra controls spread to the far end, the extra controls moving to a second line when both do
// not fit; without extra controls the selector stands alone on the left.
Item {
    id: controls

    property Item search: null
    property Item categorySelector: null
    property list<Item> extras
    property real horizontalInset: 16
    readonly property real innerWidth: width - 2 * horizontalInset
    readonly property real extrasWidth: {
        let total = 0
        for (let i = 0; i < extras.length; ++i)
            total += extras[i].implicitWidth + (i > 0 ? 8 : 0)
        return total
    }
    readonly property bool wraps: extras.length > 0 && categorySelector !== null
                                  && categorySelector.implicitWidth + 8 + extrasWidth > innerWidth

    implicitHeight: bar.y + bar.height + 10

    // The given views are placed into their slots; the search view takes the full width.
    function place() {
        if (search) {
            search.parent = searchSlot
            search.width = Qt.binding(() => searchSlot.width)
        }
        if (categorySelector)
            categorySelector.parent = selectorSlot
        for (let i = 0; i < extras.length; ++i)
            extras[i].parent = extrasRow
    }
    Component.onCompleted: place()
    onSearchChanged: place()
    onCategorySelectorChanged: place()
    onExtrasChanged: place()

    Item {
        id: searchSlot
        x: controls.horizontalInset
        width: controls.innerWidth
        height: controls.search ? controls.search.implicitHeight : 0
    }
    Item {
        id: bar
        x: controls.horizontalInset
        y: searchSlot.height + 10
        width: controls.innerWidth
        height: controls.wraps ? selectorSlot.height + 8 + extrasRow.height : Math.max(selectorSlot.height, extrasRow.height)
        Item {
            id: selectorSlot
            width: controls.categorySelector ? controls.categorySelector.implicitWidth : 0
            height: controls.categorySelector ? controls.categorySelector.implicitHeight : 0
        }
        Row {
            id: extrasRow
            objectName: "catalogExtras"
            x: controls.wraps ? 0 : bar.width - width
            y: controls.wraps ? selectorSlot.height + 8 : 0
            spacing: 8
        }
    }
}
