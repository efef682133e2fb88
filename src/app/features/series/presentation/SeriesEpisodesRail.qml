import QtQuick
import Orvik

// The episodes of the season shown, in a sideways rail as high as it is given: card sizes follow that
// height (SeriesImmersiveRules). Left and Right walk the cards, OK plays one, Menu or a long press asks
// for its actions; Up and Down leave the rail (`leaveUp`, `leaveDown`). While the season's episodes
// are read, or when it has none, a status takes the rail's place.
Item {
    id: rail

    property var detail: null
    property bool tv: false
    readonly property alias list: list
    readonly property real cardWidth: SeriesImmersiveRules.episodeCardWidth(height, tv)
    readonly property real cardHeight: SeriesImmersiveRules.episodeCardHeight(height, tv)
    signal leaveUp()
    signal leaveDown()
    signal playRequested(int index)
    signal actionsRequested(int index, bool watched)

    function focusChosen() {
        list.currentIndex = Math.min(Math.max(0, detail.episodeIndex), list.count - 1)
        list.forceActiveFocus()
    }
    function showChosen() {
        if (list.currentIndex !== detail.episodeIndex && detail.episodeIndex >= 0)
            list.positionViewAtIndex(detail.episodeIndex, ListView.Contain)
    }

    LoadingSpinner {
        anchors.centerIn: parent
        visible: rail.detail.status === SeriesDetailScreenModel.Loading && list.count === 0
        size: 34
        strokeWidth: 3
        color: "#7EA6D8"
    }
    StyledText {
        objectName: "seriesRailEmpty"
        anchors.centerIn: parent
        visible: list.count === 0 && rail.detail.status === SeriesDetailScreenModel.Ready
        text: AppTexts.l10n.seriesNoEpisodes
        textStyle: AppTextStyles.bodyLarge
        color: AppColors.textSecondary
    }

    ListView {
        id: list
        objectName: "seriesEpisodeRail"
        anchors.fill: parent
        visible: count > 0
        orientation: ListView.Horizontal
        spacing: SeriesImmersiveRules.episodeCardGap(rail.tv)
        clip: false
        model: rail.detail.episodes
        keyNavigationEnabled: true
        highlightMoveDuration: 150
        cacheBuffer: 0
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Up) {
                rail.leaveUp()
                event.accepted = true
            } else if (event.key === Qt.Key_Down) {
                rail.leaveDown()
                event.accepted = true
            } else if (event.key === Qt.Key_Menu && currentItem) {
                rail.actionsRequested(currentIndex, currentItem.watched)
                event.accepted = true
            }
        }
        onCurrentIndexChanged: if (activeFocus && currentIndex >= 0) rail.detail.selectEpisode(currentIndex)
        // Episodes read again (back from the player) leave the rail with the focus but no focused card:
        // the chosen one takes both.
        function restoreCurrent() {
            if (count === 0)
                return
            if (currentIndex < 0 || currentIndex >= count)
                currentIndex = Math.min(Math.max(0, rail.detail.episodeIndex), count - 1)
            if (activeFocus && currentItem && !currentItem.activeFocus)
                currentItem.forceActiveFocus()
        }
        Connections {
            target: rail.detail.episodes
            function onModelReset() { Qt.callLater(list.restoreCurrent) }
        }
        delegate: FocusScope {
            id: cell
            required property int index
            required property string code
            required property string title
            required property string plot
            required property string imageUrl
            required property real progress
            required property bool watched
            required property string duration
            required property string rating
            required property string pointRating
            width: rail.cardWidth
            height: rail.cardHeight
            SeriesEpisodeRailCard {
                objectName: "seriesEpisode-" + cell.index
                anchors.fill: parent
                focus: true
                overlay: rail.tv
                code: cell.code
                title: cell.title
                plot: cell.plot
                imageUrl: cell.imageUrl
                progress: cell.progress
                watched: cell.watched
                duration: cell.duration
                rating: rail.tv ? cell.pointRating : cell.rating
                chosen: cell.index === rail.detail.episodeIndex
                onLongPress: () => rail.actionsRequested(cell.index, cell.watched)
                onTapped: {
                    list.currentIndex = cell.index
                    rail.playRequested(cell.index)
                }
            }
        }
    }
}
