import QtQuick
import Orvik

// The immersive series page on a television, sized by the remote-control metrics of its room: the
// hero, the episode rail's header row (the title, then the season pills, or the season's name when
// there is one season, then the season's download button), the rail filling the rest and, for a
// catalogue series, a closing line with its networks and TheTVDB's credit. Down and Up walk the hero's
// actions, the header row, the episodes and the credit; Right past the last pill is the download
// button.
Item {
    id: body

    property Item page: null
    readonly property var detail: page.detail
    readonly property real inset: Responsive.safePadding
    readonly property real roomWidth: Math.min(width - 2 * inset, 1920)
    readonly property var metrics: SeriesImmersiveRules.tvMetrics(height - 2 * inset, roomWidth)
    readonly property bool pillsShown: SeriesImmersiveRules.showsSeasonPills(detail.seasons.length)
    readonly property Item playButton: hero.playButton
    readonly property alias episodeRail: rail

    function focusPrimary() {
        hero.playButton.forceActiveFocus()
    }
    // The header row is entered on its pills, or on the download button when there are none.
    function rows() {
        const shown = [pills.visible ? pills : seasonDownload]
        if (rail.list.count > 0) shown.push(rail)
        if (credit.visible) shown.push(credit)
        return shown
    }
    function focusRow(row) {
        if (row === rail)
            rail.focusChosen()
        else if (row === pills)
            pills.focusSelected()
        else
            row.forceActiveFocus()
    }
    function move(from, down) {
        const shown = rows()
        const at = from === hero ? -1 : (from === seasonDownload ? 0 : shown.indexOf(from))
        if (down && at + 1 < shown.length)
            focusRow(shown[at + 1])
        else if (!down && at > 0)
            focusRow(shown[at - 1])
        else if (!down)
            body.focusPrimary()
    }

    AppBackButton {
        id: back
        objectName: "seriesDetailBack"
        x: body.inset
        y: body.inset
        action: function() { body.page.closeRequested() }
        keyHandler: (event, pressed) => {
            if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { body.focusPrimary(); return true }
            return false
        }
    }

    Column {
        id: column
        objectName: "seriesTvBody"
        x: (body.width - body.roomWidth) / 2 + body.metrics.leftInset
        y: body.inset + body.metrics.topInset
        width: body.roomWidth - body.metrics.leftInset - 20

        Item {
            width: column.width
            height: body.metrics.heroHeight
            SeriesImmersiveTvHeroBlock {
                id: hero
                width: Math.min(parent.width, body.metrics.heroMaxWidth)
                page: body.page
                metrics: body.metrics
                onLeaveUp: back.forceActiveFocus()
                onLeaveDown: body.move(hero, true)
            }
        }
        Item { width: 1; height: body.metrics.heroGap }
        Row {
            width: column.width
            height: body.metrics.railHeaderHeight
            spacing: 12
            SeriesRailHeader {
                id: header
                anchors.verticalCenter: parent.verticalCenter
                tv: true
                title: AppTexts.l10n.seriesEpisodesTitle
            }
            Item {
                width: parent.width - header.width - seasonDownload.width - 2 * parent.spacing
                height: parent.height
                StyledText {
                    objectName: "seriesTvSeasonName"
                    visible: !body.pillsShown
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: body.detail.seasonIndex >= 0 ? body.detail.seasons[body.detail.seasonIndex].name : ""
                    maximumLineCount: 1
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 500)
                    color: Qt.rgba(1, 1, 1, 0.72)
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.28)
                }
                SeriesSeasonPills {
                    id: pills
                    visible: body.pillsShown
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    tv: true
                    seasons: body.detail.seasons
                    selectedIndex: body.detail.seasonIndex
                    onPicked: index => body.detail.selectSeason(index)
                    onLeaveUp: body.move(pills, false)
                    onLeaveDown: body.move(pills, true)
                    onLeaveRight: seasonDownload.forceActiveFocus()
                }
            }
            SeriesSeasonDownloadButton {
                id: seasonDownload
                anchors.verticalCenter: parent.verticalCenter
                onTapped: body.page.downloadSeason()
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) { body.move(seasonDownload, event.key === Qt.Key_Down); return true }
                    if (event.key === Qt.Key_Left && pills.visible) { pills.focusSelected(); return true }
                    return event.key === Qt.Key_Left || event.key === Qt.Key_Right
                }
            }
        }
        Item { width: 1; height: body.metrics.railHeaderGap }
        SeriesEpisodesRail {
            id: rail
            width: column.width + 20
            height: Math.max(0, body.height - body.inset - 8 - y - column.y - (closing.visible ? closing.height : 0))
            tv: true
            detail: body.detail
            onLeaveUp: body.move(rail, false)
            onLeaveDown: body.move(rail, true)
            onPlayRequested: index => body.page.playEpisode(index)
            onActionsRequested: (index, watched) => body.page.askEpisodeActions(index, watched)
        }
        Row {
            id: closing
            visible: networks.visible || credit.visible
            topPadding: 12
            spacing: 16
            SeriesNetworksRow {
                id: networks
                objectName: "seriesTvNetworks"
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - (credit.visible ? credit.width + closing.spacing : 0)
                networks: body.detail.networks
            }
            SeriesTheTvdbCredit {
                id: credit
                anchors.verticalCenter: parent.verticalCenter
                visible: body.detail.creditsTheTvdb
                keyHandler: (event, pressed) => {
                    if (pressed && event.key === Qt.Key_Up) { body.move(credit, false); return true }
                    return pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Right)
                }
            }
        }
    }
}
