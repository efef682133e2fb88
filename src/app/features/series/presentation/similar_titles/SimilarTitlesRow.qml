import QtQuick
import Orvik

// The similar titles under a film or series page: a rail of poster cards, the profile's own titles that
// TMDB recommends for the page's title. Nothing shows while it loads or when there is none; a failed
// read shows one line with Retry. `opened(id)` gives the row id of the card activated; Up leaves it
// (`leaveUp`), and Back on the first card runs `onBackAtStart`.
FocusScope {
    id: section

    property alias kind: similar.kind
    property alias ownId: similar.ownId
    property alias tmdbId: similar.tmdbId
    property var onBackAtStart: null
    readonly property bool hasTitles: similar.titles.length > 0
    readonly property bool hasContent: similar.status === SimilarTitlesModel.Failed || hasTitles
    readonly property alias model: similar
    signal opened(double id)
    signal leaveUp()

    visible: hasContent
    // Titles read again after a Retry take the focus the line had.
    onHasTitlesChanged: if (hasTitles && activeFocus) rail.focusFirstItem()
    implicitHeight: !visible ? 0 : rail.visible ? rail.implicitHeight : failedLine.height + 48

    Keys.onUpPressed: section.leaveUp()

    function focusChosen() {
        if (rail.visible)
            return rail.focusFirstItem()
        if (failedLine.visible) {
            failedLine.focusRetry()
            return true
        }
        return false
    }

    SimilarTitlesModel { id: similar }

    CarouselRow {
        id: rail
        objectName: section.objectName + "Rail"
        width: parent.width
        visible: similar.titles.length > 0
        title: AppTexts.l10n.similarContentTitle
        model: similar.titles
        itemWidth: 150
        itemHeight: 225
        onBackAtStart: section.onBackAtStart
        delegate: MediaCard {
            property int itemIndex: 0
            property var itemData: null
            objectName: section.objectName + "Card-" + itemIndex
            cardWidth: 150
            imageUrl: itemData ? itemData.imageUrl : ""
            title: itemData ? itemData.title : ""
            subtitle: itemData ? itemData.subtitle : ""
            onTapped: if (itemData) section.opened(itemData.id)
        }
    }

    SimilarTitlesUnavailableLine {
        id: failedLine
        visible: similar.status === SimilarTitlesModel.Failed && similar.titles.length === 0
        x: Responsive.safePadding
        y: 24
        retryName: section.objectName + "Retry"
        onRetryRequested: similar.retry()
    }
}
