import QtQuick
import Orvik

// The episodes of the chosen season on the scrolling series page: one under the other, or on a native
// tablet in rows of three (landscape) or two (portrait) cards. The arrows walk the cards and leave the
// timeline past its first or last row; OK plays an episode, holding OK or Menu asks for its actions.
Grid {
    id: timeline

    required property SeriesDetailScreenModel detail
    // A test may ask for the native tablet's columns on this platform.
    property bool nativeTablet: Responsive.isNativeTablet
    readonly property alias count: episodes.count
    signal playRequested(int row)
    signal actionsRequested(int row, bool watched)
    signal leaveUp()
    signal leaveDown()
    // A card took the focus.
    signal entered(Item cell)

    function itemAt(index) { return episodes.itemAt(index) }

    // The first cards shown fade in as they rise into place.
    opacity: 0
    transform: Translate { id: rise; y: 18 }
    property bool shownOnce: false
    function enterOnce() {
        if (count > 0 && !shownOnce) {
            shownOnce = true
            entrance.start()
        }
    }
    onCountChanged: enterOnce()
    Component.onCompleted: enterOnce()
    ParallelAnimation {
        id: entrance
        NumberAnimation { target: timeline; property: "opacity"; from: 0; to: 1; duration: AppMotion.duration(320); easing.type: Easing.OutCubic }
        NumberAnimation { target: rise; property: "y"; from: 18; to: 0; duration: AppMotion.duration(320); easing.type: Easing.OutCubic }
    }

    columns: EpisodeTimelineRules.columns(nativeTablet, Responsive.isLandscape)
    columnSpacing: Responsive.itemGap
    rowSpacing: EpisodeTimelineRules.rowGap()
    readonly property real cardWidth: EpisodeTimelineRules.cardWidth(width, columns, columnSpacing)

    Repeater {
        id: episodes
        model: timeline.detail.episodes
        delegate: FocusScope {
            id: cell
            required property int index
            required property string code
            required property int number
            required property string title
            required property string plot
            required property string imageUrl
            required property real progress
            required property bool watched
            required property string duration
            required property string rating
            width: timeline.cardWidth
            height: card.height
            onActiveFocusChanged: if (activeFocus) {
                timeline.entered(cell)
                timeline.detail.selectEpisode(index)
            }
            SeriesEpisodeCard {
                id: card
                objectName: "seriesPhoneEpisode-" + cell.index
                focus: true
                width: cell.width
                code: cell.code
                number: cell.number
                title: cell.title
                plot: cell.plot
                imageUrl: cell.imageUrl
                progress: cell.progress
                watched: cell.watched
                duration: cell.duration
                rating: cell.rating
                chosen: cell.index === timeline.detail.episodeIndex
                onTapped: timeline.playRequested(cell.index)
                onLongPress: () => timeline.actionsRequested(cell.index, cell.watched)
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Menu) {
                        timeline.actionsRequested(cell.index, cell.watched)
                        return true
                    }
                    const arrows = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Up, Qt.Key_Down]
                    if (!arrows.includes(event.key))
                        return false
                    const target = EpisodeTimelineRules.keyTarget(cell.index, episodes.count, timeline.columns, event.key)
                    if (target >= 0)
                        episodes.itemAt(target).forceActiveFocus()
                    else if (target === EpisodeTimelineRules.leaveUp)
                        timeline.leaveUp()
                    else if (target === EpisodeTimelineRules.leaveDown)
                        timeline.leaveDown()
                    return true
                }
            }
        }
    }
}
