import QtQuick
import Orvik

// Every shared view with sample data in each of its states, one page of the gallery at a time. Only the
// GUI tests open it (it is not reachable from the product's navigation); they choose the `page` and
// serve the sample artwork from `imageBase`.
Rectangle {
    id: gallery
    objectName: "sharedViewsGallery"
    color: AppColors.background

    property string page: "cards"
    property string imageBase: ""
    property int bigRailCount: 10000
    property int categoryCount: 5000
    readonly property var pages: ["cards", "rails", "categories", "categorySheet", "sources", "replay", "feedback",
                                  "phone", "chrome", "controls", "focus"]
    readonly property Item content: loader.item

    function image(name) { return imageBase.length > 0 ? imageBase + "/" + name : "" }

    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        source: "Gallery" + gallery.page.charAt(0).toUpperCase() + gallery.page.slice(1) + "Page.qml"
        onLoaded: item.forceActiveFocus()
    }
}
