import QtQuick
import Orvik

// A series' page at phone and tablet widths, one scrolling column: over the backdrop, the phone hero
// (title or its logo, year, rating and genres, the primary button at full width, My list, Watched and
// Trailer, the plot), then the series' creator, status and season count, the sources when there are
// several, the cast, the seasons (with their air dates) when there are several, the episodes of the
// chosen season with their progress (one under the other, in columns on a native tablet), the similar
// series, and TheTVDB's credit for a catalogue series it informed; the back button floats over the page.
// Down and Up walk the rows and the episodes, Left and Right move
// inside a row; OK on an episode plays it and Menu offers its actions.
FocusScope {
    id: body

    required property SeriesDetailScreenModel detail
    // The page's primary label, the same on every layout.
    property string playLabel: ""
    // The episodes stand in columns on a native tablet.
    property bool nativeTablet: Responsive.isNativeTablet
    signal playRequested(int row)
    signal trailerRequested()
    signal episodeActionsRequested(int row, bool watched)
    signal similarOpened(double id)
    signal closeRequested()
    readonly property color watchedGreen: "#00D588"

    function focusPrimary() {
        page.contentY = 0
        hero.focusMainAction()
    }
    // The rows under the hero, top to bottom, that are shown.
    function rows() {
        const shown = []
        if (sourceRow.visible) shown.push(sourceRow)
        if (seasonRow.visible) shown.push(seasonRow)
        if (episodes.count > 0) shown.push(episodes)
        if (similarRow.visible) shown.push(similarRow)
        if (credit.visible) shown.push(credit)
        return shown
    }
    function focusRow(row, fromBelow) {
        if (row === episodes) {
            const card = episodes.itemAt(fromBelow ? episodes.count - 1 : Math.max(0, body.detail.episodeIndex))
            if (card)
                card.forceActiveFocus()
        } else if (row === credit) {
            credit.forceActiveFocus()
        } else {
            row.focusChosen()
        }
    }
    function move(from, down) {
        const shown = rows()
        const at = shown.indexOf(from)
        if (down && at + 1 < shown.length)
            focusRow(shown[at + 1], false)
        else if (!down && at > 0)
            focusRow(shown[at - 1], true)
        else if (!down)
            favoriteAction.forceActiveFocus()
    }
    // Keeps the focused item whole inside the window.
    function reveal(item) {
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height + Responsive.safePadding
        if (bottom > page.contentY + page.height)
            page.contentY = Math.min(bottom - page.height, Math.max(0, page.contentHeight - page.height))
        else if (top - floatingBack.height < page.contentY)
            page.contentY = Math.max(0, top - floatingBack.height)
    }

    Flickable {
        id: page
        objectName: "seriesPhonePage"
        anchors.fill: parent
        contentHeight: content.height + 80
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        Behavior on contentY { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

        Column {
            id: content
            width: page.width
            spacing: 20

            Item {
                id: header
                width: parent.width
                height: hero.y + hero.height + 14
                // The artwork covers the header alone, darkening down into the page and at both edges.
                ImmersiveBackdropLayer {
                    anchors.fill: parent
                    backdropUrl: body.detail.backdropUrl
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: AppColors.withOpacity(AppColors.background, 0.35) }
                        GradientStop { position: 0.5; color: "transparent" }
                        GradientStop { position: 1.0; color: AppColors.withOpacity(AppColors.background, 0.62) }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: AppColors.withOpacity(AppColors.background, 0.18) }
                        GradientStop { position: 0.28; color: AppColors.withOpacity(AppColors.background, 0.44) }
                        GradientStop { position: 0.7; color: AppColors.withOpacity(AppColors.background, 0.9) }
                        GradientStop { position: 1.0; color: AppColors.background }
                    }
                }
                PhoneDetailHero {
                    id: hero
                    objectName: "seriesPhoneHero"
                    focus: true
                    x: Responsive.safePadding
                    y: body.height * 0.2
                    width: header.width - 2 * Responsive.safePadding
                    title: body.detail.title
                    logoUrl: body.detail.titleLogoUrl
                    facts: body.detail.facts.filter(fact => fact !== body.detail.genres)
                    names: body.detail.genres.length > 0 ? [body.detail.genres] : []
                    synopsis: body.detail.plot
                    mainAction: PrimaryPlayButton {
                        objectName: "seriesPhonePlay"
                        enabled: body.detail.status === SeriesDetailScreenModel.Ready
                        label: body.playLabel
                        action: function() { body.playRequested(-1) }
                        keyHandler: (event, pressed) => {
                            if (!pressed)
                                return false
                            if (event.key === Qt.Key_Down) { favoriteAction.forceActiveFocus(); return true }
                            if (event.key === Qt.Key_Up) { floatingBack.button.forceActiveFocus(); return true }
                            return false
                        }
                    }
                    actions: [
                        PhoneDetailAction {
                            id: favoriteAction
                            objectName: "seriesPhoneFavorite"
                            glyph: body.detail.favorite ? AppIcons.check : AppIcons.plus
                            label: body.detail.favorite ? AppTexts.l10n.seriesInMyList : AppTexts.l10n.myList
                            active: body.detail.favorite
                            onTapped: body.detail.toggleFavorite()
                        },
                        PhoneDetailAction {
                            objectName: "seriesPhoneWatched"
                            glyph: AppIcons.checkCircle
                            label: AppTexts.l10n.watched
                            active: body.detail.watchedMark.watched
                            activeColor: body.watchedGreen
                            onTapped: body.detail.watchedMark.toggle()
                        },
                        PhoneDetailAction {
                            objectName: "seriesPhoneTrailer"
                            visible: body.detail.trailerKey.length > 0
                            glyph: AppIcons.playCircle
                            label: AppTexts.l10n.trailerAction
                            onTapped: body.trailerRequested()
                        }
                    ]
                    // Up and Down from an action (Play handles its own).
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Up) {
                            body.focusPrimary()
                            event.accepted = true
                        } else if (event.key === Qt.Key_Down) {
                            const shown = body.rows()
                            if (shown.length > 0)
                                body.focusRow(shown[0], false)
                            event.accepted = true
                        }
                    }
                }
            }

            Column {
                x: Responsive.safePadding
                width: parent.width - 2 * Responsive.safePadding
                spacing: 20

                SeriesInfoRow {
                    objectName: "seriesPhoneInfoRow"
                    width: parent.width
                    compact: true
                    items: body.detail.infoItems
                }
                SeriesPillRow {
                    id: sourceRow
                    objectName: "seriesPhoneSourceRow"
                    visible: body.detail.sources.length > 1
                    title: AppTexts.l10n.seriesSourceTitle
                    entries: body.detail.sources.map(source => source.label)
                    chosenIndex: body.detail.sourceIndex
                    itemPrefix: "seriesPhoneSource-"
                    onPicked: index => body.detail.selectSource(index)
                    onLeaveUp: body.move(sourceRow, false)
                    onLeaveDown: body.move(sourceRow, true)
                    onPillFocused: body.reveal(sourceRow)
                }
                SeriesCastSection {
                    width: parent.width
                    cast: body.detail.cast
                }
                SeriesPillRow {
                    id: seasonRow
                    objectName: "seriesPhoneSeasonRow"
                    visible: body.detail.seasons.length > 1
                    title: AppTexts.l10n.seriesSeasonsTitle
                    entries: body.detail.seasons.map(season => season.name)
                    details: body.detail.seasons.map(season => season.airDate)
                    pillHeight: hasDetails ? 58 : 44
                    chosenIndex: body.detail.seasonIndex
                    itemPrefix: "seriesPhoneSeason-"
                    onPicked: index => body.detail.selectSeason(index)
                    onLeaveUp: body.move(seasonRow, false)
                    onLeaveDown: body.move(seasonRow, true)
                    onPillFocused: body.reveal(seasonRow)
                }
                Row {
                    spacing: 12
                    visible: body.detail.status === SeriesDetailScreenModel.Ready
                    Rectangle { width: 4; height: 24; radius: 2; color: AppColors.accent; anchors.verticalCenter: parent.verticalCenter }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: AppTexts.l10n.seriesEpisodesTitle
                        textStyle: AppTextStyles.sectionTitle
                    }
                    StyledText {
                        objectName: "seriesPhoneEpisodeCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: AppTexts.l10n.seriesEpisodeCount(body.detail.episodes.count)
                        textStyle: AppTextStyles.label
                        color: AppColors.textSecondary
                    }
                }
                StyledText {
                    objectName: "seriesPhoneSeasonRelease"
                    readonly property var season: body.detail.seasons[body.detail.seasonIndex]
                    visible: body.detail.status === SeriesDetailScreenModel.Ready && text.length > 0
                    text: season && season.release ? season.release : ""
                    textStyle: AppTextStyles.label
                    color: AppColors.textSecondary
                }
                StyledText {
                    objectName: "seriesPhoneEmpty"
                    visible: body.detail.status === SeriesDetailScreenModel.NoSeasons || body.detail.status === SeriesDetailScreenModel.Failed
                             || (body.detail.status === SeriesDetailScreenModel.Ready && body.detail.episodes.count === 0)
                    text: body.detail.status === SeriesDetailScreenModel.Failed ? AppTexts.l10n.errorLoadingContent
                          : body.detail.status === SeriesDetailScreenModel.NoSeasons ? AppTexts.l10n.seriesNoSeasons : AppTexts.l10n.seriesNoEpisodes
                    textStyle: AppTextStyles.bodyLarge
                    color: AppColors.textSecondary
                }
                SeriesEpisodeTimeline {
                    id: episodes
                    objectName: "seriesPhoneEpisodes"
                    width: parent.width
                    detail: body.detail
                    nativeTablet: body.nativeTablet
                    onEntered: cell => body.reveal(cell)
                    onPlayRequested: row => body.playRequested(row)
                    onActionsRequested: (row, watched) => body.episodeActionsRequested(row, watched)
                    onLeaveUp: body.move(episodes, false)
                    onLeaveDown: body.move(episodes, true)
                }
            }
            SimilarTitlesRow {
                id: similarRow
                objectName: "seriesPhoneSimilar"
                width: parent.width
                height: implicitHeight
                kind: "series"
                ownId: body.visible ? body.detail.seriesId : 0
                tmdbId: body.detail.tmdbId
                onBackAtStart: function() { body.focusPrimary(); return true }
                onLeaveUp: body.move(similarRow, false)
                Keys.onDownPressed: body.move(similarRow, true)
                onOpened: id => body.similarOpened(id)
                onActiveFocusChanged: if (activeFocus) body.reveal(similarRow)
            }
            SeriesTheTvdbCredit {
                id: credit
                x: Math.max(0, Responsive.safePadding - 8)
                visible: body.detail.creditsTheTvdb
                onActiveFocusChanged: if (activeFocus) body.reveal(credit)
                keyHandler: (event, pressed) => {
                    if (pressed && event.key === Qt.Key_Up) { body.move(credit, false); return true }
                    return pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Right)
                }
            }
        }
    }

    // While the series' details are completed from TMDB (at most a few seconds); touches and clicks go
    // through to the page.
    Rectangle {
        objectName: "seriesPhoneLoadingDetails"
        anchors.fill: parent
        visible: body.detail.warmingUp
        color: Qt.rgba(0, 0, 0, 0.7)
        Column {
            anchors.centerIn: parent
            spacing: 14
            LoadingSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 34
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.seriesLoadingDetails
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    AppFloatingBackButton {
        id: floatingBack
        objectName: "seriesPhoneBack"
        scrollOffset: page.contentY
        Component.onCompleted: {
            button.objectName = "seriesPhoneBackButton"
            button.action = function() { body.closeRequested() }
        }
    }
}
