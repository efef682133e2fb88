import QtQuick
import Orvik

// The immersive series page on the desktop: the hero in the upper left, under it the episode rail's
// header (the season shown and its download button), the season pills when there are several seasons,
// and the rail filling the rest of the window; the similar series and, for a catalogue series that
// TheTVDB informed, its credit follow below the fold. Down and Up walk those rows as the columns stand:
// from the hero to the season pills (Right past the last pill reaches the download button at the far end
// of their header), else to the download button, then the episodes. A window too short for the rail
// slides the page up to the row that takes the focus.
Item {
    id: body

    property Item page: null
    readonly property var detail: page.detail
    readonly property real inset: Responsive.safePadding
    readonly property real contentWidth: Math.min(width - 2 * inset, 1920)
    readonly property real railWidth: contentWidth - 56 - 20
    readonly property bool pillsShown: SeriesImmersiveRules.showsSeasonPills(detail.seasons.length)
    readonly property Item playButton: hero.playButton
    readonly property alias episodeRail: rail
    // The lowest rail that keeps a card's still and title readable; a window of 720 leaves the rail
    // more, so its cards show whole under the hero.
    readonly property real minimumRailHeight: 150

    function focusPrimary() {
        body.revealed = null
        hero.playButton.forceActiveFocus()
    }
    function rows() {
        const shown = [pills.visible ? pills : seasonDownload]
        if (rail.list.count > 0) shown.push(rail)
        if (similarRow.visible) shown.push(similarRow)
        if (credit.visible) shown.push(credit)
        return shown
    }
    function focusRow(row) {
        body.reveal(row === seasonDownload ? rail : row)
        if (row === rail)
            rail.focusChosen()
        else if (row === seasonDownload)
            seasonDownload.forceActiveFocus()
        else if (row === pills)
            pills.focusSelected()
        else if (row === credit)
            credit.forceActiveFocus()
        else
            row.focusChosen()
    }
    function move(from, down) {
        const shown = rows()
        const at = from === hero ? -1 : shown.indexOf(from)
        if (down && at + 1 < shown.length)
            focusRow(shown[at + 1])
        else if (!down && at > 0)
            focusRow(shown[at - 1])
        else if (!down)
            body.focusPrimary()
    }

    // The row of the column last given the focus below the hero; the page follows its bottom as the
    // rows above it change height.
    property Item revealed: null
    readonly property real scroll: revealed ? Math.max(0, column.y + revealed.y + revealed.height + inset - height) : 0
    function reveal(row) {
        body.revealed = row
    }

    Item {
        id: content
        width: body.width
        height: body.height
        y: -body.scroll
        Behavior on y { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        AppBackButton {
            id: back
            objectName: "seriesDetailBack"
            opacity: body.scroll > 0 ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 120 } }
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
            x: (body.width - body.contentWidth) / 2 + 56
            y: body.inset + 68
            width: body.railWidth

            SeriesImmersiveHeroBlock {
                id: hero
                width: SeriesImmersiveRules.heroWidth(body.railWidth)
                page: body.page
                onLeaveUp: back.forceActiveFocus()
                onLeaveDown: body.move(hero, true)
            }
            Item { width: 1; height: 30 }
            Item {
                width: column.width
                height: Math.max(header.implicitHeight, seasonDownload.height)
                SeriesRailHeader {
                    id: header
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - seasonDownload.width - 12
                    title: AppTexts.l10n.seriesEpisodesTitle
                    subtitle: body.detail.seasonIndex >= 0 ? body.detail.seasons[body.detail.seasonIndex].name : ""
                }
                SeriesSeasonDownloadButton {
                    id: seasonDownload
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onTapped: body.page.downloadSeason()
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        // Beside the pills, the button leads back to them.
                        if (pills.visible && (event.key === Qt.Key_Left || event.key === Qt.Key_Down)) { body.focusRow(pills); return true }
                        if (pills.visible && event.key === Qt.Key_Up) { body.focusPrimary(); return true }
                        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) { body.move(seasonDownload, event.key === Qt.Key_Down); return true }
                        return event.key === Qt.Key_Left || event.key === Qt.Key_Right
                    }
                }
            }
            Item { width: 1; height: pills.visible ? 12 : 0 }
            SeriesSeasonPills {
                id: pills
                visible: body.pillsShown
                width: column.width
                seasons: body.detail.seasons
                selectedIndex: body.detail.seasonIndex
                onPicked: index => body.detail.selectSeason(index)
                onLeaveUp: body.move(pills, false)
                onLeaveDown: body.move(pills, true)
                onLeaveRight: body.focusRow(seasonDownload)
            }
            Item { width: 1; height: SeriesImmersiveRules.railTopGap(body.detail.seasons.length) }
            SeriesEpisodesRail {
                id: rail
                width: column.width + 20
                height: Math.max(body.minimumRailHeight, body.height - body.inset - 16 - y - column.y)
                detail: body.detail
                onLeaveUp: body.move(rail, false)
                onLeaveDown: body.move(rail, true)
                onPlayRequested: index => body.page.playEpisode(index)
                onActionsRequested: (index, watched) => body.page.askEpisodeActions(index, watched)
            }
            Item { width: 1; height: similarRow.visible ? 32 : 0 }
            SimilarTitlesRow {
                id: similarRow
                objectName: "seriesSimilar"
                x: -column.x
                width: body.width
                height: implicitHeight
                kind: "series"
                ownId: body.page.seriesId
                tmdbId: body.detail.tmdbId
                onBackAtStart: function() { body.focusPrimary(); return true }
                onLeaveUp: body.move(similarRow, false)
                Keys.onDownPressed: body.move(similarRow, true)
                onOpened: id => body.page.openSimilar(id)
            }
            Item { width: 1; height: credit.visible ? 20 : 0 }
            SeriesTheTvdbCredit {
                id: credit
                x: -8
                visible: body.detail.creditsTheTvdb
                keyHandler: (event, pressed) => {
                    if (pressed && event.key === Qt.Key_Up) { body.move(credit, false); return true }
                    return pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Right)
                }
            }
        }
    }
}
