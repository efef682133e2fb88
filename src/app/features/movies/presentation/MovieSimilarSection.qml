import QtQuick
import Orvik

// The similar titles of the desktop film page: "Similar content" over one row of wide cards as tall as
// the room left under it allows (`availableHeight`; the smallest cards when there is too little), the
// profile's own films that are like this one. Nothing shows while they load or when there is none; a
// failed read shows one line with Retry. Left and Right walk the cards, staying in the row at either
// end, and OK gives `opened(id)`; Up leaves the row (`leaveUp`); Back goes to the first card, then runs
// `onBackAtStart`.
FocusScope {
    id: section

    property alias ownId: similar.ownId
    property alias tmdbId: similar.tmdbId
    property real availableHeight: 0
    property var onBackAtStart: null
    readonly property bool hasContent: similar.titles.length > 0
    readonly property bool failed: similar.status === SimilarTitlesModel.Failed && !hasContent
    readonly property alias model: similar
    // A page that scrolls takes the smallest cards rather than shrink them further.
    readonly property real cardHeight: MovieSimilarRailRules.cardHeight(Math.max(availableHeight - heading.height - 10,
                                                                                 MovieSimilarRailRules.leastRailHeight))
    readonly property real cardWidth: MovieSimilarRailRules.cardWidth(cardHeight)
    signal opened(double id)
    signal leaveUp()

    visible: hasContent || failed
    // Titles read again after a Retry take the focus the line had.
    onHasContentChanged: if (hasContent && activeFocus) rail.forceActiveFocus()
    implicitHeight: hasContent ? rail.y + rail.height : failed ? failedLine.height + 48 : 0

    Keys.onUpPressed: section.leaveUp()
    Keys.onPressed: event => {
        // Left on the first card and Right on the last stay in the row.
        if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            event.accepted = true
            return
        }
        if (event.key !== Qt.Key_Escape && event.key !== Qt.Key_Back)
            return
        if (rail.currentIndex > 0) {
            rail.currentIndex = 0
            event.accepted = true
        } else if (typeof section.onBackAtStart === "function") {
            event.accepted = section.onBackAtStart()
        }
    }

    function focusChosen() {
        if (failed) {
            failedLine.focusRetry()
            return true
        }
        if (!hasContent)
            return false
        rail.forceActiveFocus()
        return true
    }

    SimilarTitlesModel {
        id: similar
        kind: "movie"
    }

    MovieDetailSectionHeader {
        id: heading
        visible: section.hasContent
        text: AppTexts.l10n.similarContentTitle
    }

    SimilarTitlesUnavailableLine {
        id: failedLine
        visible: section.failed
        y: 24
        retryName: section.objectName + "Retry"
        onRetryRequested: similar.retry()
    }

    ListView {
        id: rail
        objectName: section.objectName + "Rail"
        visible: section.hasContent
        y: heading.height + 10
        width: parent.width
        height: section.cardHeight
        orientation: ListView.Horizontal
        clip: false
        focus: true
        spacing: 14
        keyNavigationEnabled: true
        highlightMoveDuration: AppMotion.duration(180)
        boundsBehavior: Flickable.StopAtBounds
        model: similar.titles
        delegate: HomeImmersiveCard {
            required property var modelData
            required property int index
            objectName: section.objectName + "Card-" + index
            focus: ListView.isCurrentItem
            cardWidth: section.cardWidth
            cardHeight: section.cardHeight
            title: modelData.title
            imageUrl: modelData.imageUrl
            onTapped: section.opened(modelData.id)
        }
    }
}
