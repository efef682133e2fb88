import QtQuick
import Orvik

// The home's "My downloads" rail on phones and tablets: the active profile's completed downloads whose
// file is on disk, each played from its file by one activation (one whose file went meanwhile says so
// and offers to download it again or remove it); See all opens the downloads screen. Without a completed
// download it takes no space at all. It is no focus region of the page: Up and Down leave it for the
// rail above or below, as from any rail.
FocusScope {
    id: rail
    objectName: "homeDownloadsRail"

    property real posterWidth: Responsive.carouselPosterWidth
    property real posterHeight: Responsive.carouselPosterHeight
    property real gap: 24
    readonly property alias model: downloads
    readonly property bool shown: downloads.count > 0
    signal leaveRequested(int direction)
    // The focus was on the last card, which went: the page moves it on.
    signal emptiedUnderFocus()

    visible: shown
    height: shown ? carousel.implicitHeight + gap : 0

    function takeFocus() {
        if (!shown)
            return false
        if (carousel.focusedIndex < 0)
            return carousel.focusFirstItem()
        carousel.forceActiveFocus(Qt.OtherFocusReason)
        return true
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            rail.leaveRequested(event.key === Qt.Key_Up ? -1 : 1)
            event.accepted = true
        }
    }

    // A card whose download the missing-file dialog removed: once it left the rail and the dialog
    // closed, the card now in its place takes the focus, or the page when none is left.
    property int askedIndex: -1
    property int countWhenAsked: 0
    property bool removedUnderFocus: false
    function settleFocusAfterRemoval() {
        if (!removedUnderFocus || missingFile.visible || downloads.count >= countWhenAsked)
            return
        removedUnderFocus = false
        // Read from the model: this runs before the bindings on its count.
        if (downloads.count === 0) {
            rail.emptiedUnderFocus()
            return
        }
        const index = Math.min(Math.max(askedIndex, 0), downloads.count - 1)
        carousel.list.currentIndex = index
        const card = carousel.list.itemAtIndex(index)
        if (card)
            card.forceActiveFocus(Qt.OtherFocusReason)
    }

    HomeDownloadsRailModel {
        id: downloads
        onFileMissing: (downloadId, title) => {
            rail.askedIndex = carousel.focusedIndex
            rail.countWhenAsked = downloads.count
            rail.removedUnderFocus = false
            missingFile.ask(downloadId, title)
        }
        onCountChanged: rail.settleFocusAfterRemoval()
    }
    MissingDownloadDialog {
        id: missingFile
        onRemoved: {
            rail.removedUnderFocus = true
            rail.settleFocusAfterRemoval()
        }
        onClosed: rail.settleFocusAfterRemoval()
    }

    CarouselRow {
        id: carousel
        width: parent.width
        focus: true
        title: AppTexts.l10n.downloadsScreenTitle
        model: downloads.count
        itemWidth: rail.posterWidth
        itemHeight: rail.posterHeight + 48
        focusAlignment: 0
        onSeeAll: function() { PageNavigator.openPage("DownloadsScreen.qml", {}) }
        delegate: HomeDownloadedCard {
            property int itemIndex: 0
            readonly property var entry: downloads.revision >= 0 ? downloads.get(itemIndex) : ({})
            objectName: "homeDownload." + itemIndex
            posterWidth: rail.posterWidth
            posterHeight: rail.posterHeight
            label: entry.label || ""
            episodeLabel: entry.episodeLabel || ""
            posterUrl: entry.posterUrl || ""
            tooltip: entry.tooltip || ""
            onTapped: downloads.play(itemIndex)
        }
    }
}
