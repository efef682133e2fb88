import QtQuick

// Builds its content the first time `use()` asks for it, and keeps it: a dialog or sheet that most
// visits of a page never open costs nothing in the frame that shows the page.
Loader {
    active: false

    function use() {
        active = true
        return item
    }
}
