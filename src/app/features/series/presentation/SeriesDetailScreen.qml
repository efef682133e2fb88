import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The page of a series of the user's own sources: over its backdrop, the title (its logo when there is
// one), year, rating and genres, the plot, the primary button (start, resume or play the episode
// chosen), "My list", Trailer (when the series has one) and the watched mark; below, the sources when
// there are several, the seasons and the episodes of the chosen season with their progress, the
// season's download button, and the similar series. Up and Down walk the rows, Left and Right inside
// one; OK on an episode plays it, holding OK or Menu offers its watched mark and download; Back closes
// the page.
// Coming back from the player reads the progress again. At phone and tablet widths the page is
// SeriesDetailPhoneBody instead, with the same model and sheets.
FocusScope {
    id: screen
    objectName: "seriesDetailScreen"

    property double seriesId: 0
    property string title: ""
    property int initialSeasonNumber: -1
    readonly property alias detail: detail
    signal closeRequested()
    readonly property bool desktop: Responsive.isDesktop
    readonly property string playLabel: detail.resuming ? AppTexts.l10n.seriesResume + " " + detail.episodeCode
                                        : detail.episodeIndex === 0 && detail.seasonIndex === 0 ? AppTexts.l10n.seriesStartSeries
                                        : AppTexts.l10n.seriesPlay + " " + detail.episodeCode

    function focusPrimary() {
        if (!screen.desktop) {
            phoneBody.focusPrimary()
            return
        }
        screen.scroll = 0
        playButton.forceActiveFocus()
    }
    // A window resized across the desktop width keeps the focus on the layout shown.
    onDesktopChanged: Qt.callLater(screen.focusPrimary)

    SeriesDetailScreenModel {
        id: detail
        initialSeasonNumber: screen.initialSeasonNumber
        seriesId: screen.seriesId
        onNoticeRequested: (kind, text) => {
            if (kind === "success")
                AppSnackBar.success(text)
            else if (kind === "warning")
                AppSnackBar.warning(text)
            else
                AppSnackBar.error(text)
        }
        onChanged: {
            if (episodeRail.currentIndex !== detail.episodeIndex && detail.episodeIndex >= 0)
                episodeRail.positionViewAtIndex(detail.episodeIndex, ListView.Contain)
        }
    }

    // Back from the player: the progress and the episode to resume have moved on.
    StackView.onActivated: {
        detail.reload()
        if (!screen.activeFocus)
            screen.forceActiveFocus()
    }
    Component.onCompleted: Qt.callLater(() => {
        screen.focusPrimary()
        if (screen.desktop)
            playButton.holdWhileOpening()
    })

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }
    ImmersiveBackdropLayer {
        anchors.fill: parent
        visible: screen.desktop
        backdropUrl: detail.backdropUrl
    }
    Rectangle {
        anchors.fill: parent
        visible: screen.desktop
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: AppColors.withOpacity(AppColors.background, 0.95) }
            GradientStop { position: 0.55; color: AppColors.withOpacity(AppColors.background, 0.55) }
            GradientStop { position: 1.0; color: AppColors.withOpacity(AppColors.background, 0.1) }
        }
    }
    Rectangle {
        visible: screen.desktop
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height * 0.55
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.45; color: AppColors.withOpacity(AppColors.background, 0.9) }
            GradientStop { position: 1.0; color: AppColors.background }
        }
    }

    LoadingSpinner {
        objectName: "seriesDetailLoading"
        anchors.centerIn: parent
        size: 40
        visible: detail.status === SeriesDetailScreenModel.Loading
    }

    // The rows under the actions, top to bottom, that are shown.
    function rowsBelow() {
        const rows = []
        if (sourceRow.visible) rows.push(sourceRow)
        if (seasonRow.visible) rows.push(seasonRow)
        if (episodeRail.visible) rows.push(seasonDownload)
        if (episodeRail.visible) rows.push(episodeRail)
        if (similarRow.visible) rows.push(similarRow)
        return rows
    }
    function focusRow(row) {
        screen.reveal(row === seasonDownload ? episodeRail : row)
        if (row === episodeRail) {
            episodeRail.currentIndex = Math.max(0, detail.episodeIndex)
            episodeRail.forceActiveFocus()
        } else if (row === seasonDownload) {
            seasonDownload.forceActiveFocus()
        } else {
            row.focusChosen()
        }
    }
    function focusBelowActions() {
        const rows = rowsBelow()
        if (rows.length > 0)
            focusRow(rows[0])
    }
    function moveFromRow(row, down) {
        const rows = rowsBelow()
        const at = rows.indexOf(row)
        if (down && at + 1 < rows.length)
            focusRow(rows[at + 1])
        else if (!down && at > 0)
            focusRow(rows[at - 1])
        else if (!down)
            screen.focusPrimary()
    }

    // Taller than a 1280×720 window: the page (with its back button) slides up so that the focused row
    // below the actions is whole, and back down on the actions.
    property real scroll: 0
    function reveal(row) {
        const bottom = row.mapToItem(body, 0, row.height).y + Responsive.safePadding
        screen.scroll = Math.max(0, bottom - screen.height)
    }
    Item {
        id: body
        objectName: "seriesDetailBody"
        visible: screen.desktop
        width: screen.width
        height: screen.height
        y: -screen.scroll
        Behavior on y { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        AppBackButton {
            id: back
            objectName: "seriesDetailBack"
            opacity: screen.scroll > 0 ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 120 } }
            x: Responsive.safePadding
            y: Responsive.safePadding
            action: function() { screen.closeRequested() }
            keyHandler: (event, pressed) => {
                if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { screen.focusPrimary(); return true }
                return false
            }
        }

        Column {
            id: hero
            x: 88
            y: Math.max(back.y + back.height + 24, screen.height * 0.12)
            width: Math.min(screen.width * 0.5, 900)
            spacing: 16

            Image {
                id: titleLogo
                visible: status === Image.Ready
                height: 96
                width: Math.min(hero.width, implicitWidth * height / Math.max(1, implicitHeight))
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignLeft
                asynchronous: true
                source: detail.titleLogoUrl.length > 0 ? ImageSources.cached(detail.titleLogoUrl) : ""
            }
            StyledText {
                objectName: "seriesDetailTitle"
                visible: !titleLogo.visible
                width: hero.width
                text: detail.title.length > 0 ? detail.title : screen.title
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textStyle: AppTextStyles.heroTitle
            }
            StyledText {
                objectName: "seriesDetailFacts"
                visible: text.length > 0
                text: detail.facts.join("  •  ")
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 15, 600)
                color: AppColors.textSecondary
            }
            StyledText {
                objectName: "seriesDetailPlot"
                visible: text.length > 0
                width: hero.width
                text: detail.plot
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                textStyle: AppTextStyles.bodyLarge
                color: AppColors.textPrimary
            }
            Row {
                id: actions
                spacing: 16
                PrimaryPlayButton {
                    id: playButton
                    objectName: "seriesPlayButton"
                    width: 300
                    focus: true
                    enabled: detail.status === SeriesDetailScreenModel.Ready
                    label: screen.playLabel
                    action: function() { screen.playEpisode(-1) }
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Right) { favoriteButton.forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusBelowActions(); return true }
                        if (event.key === Qt.Key_Up) { back.forceActiveFocus(); return true }
                        return false
                    }
                }
                SeriesActionButton {
                    id: favoriteButton
                    objectName: "seriesFavoriteButton"
                    height: playButton.height
                    selected: detail.favorite
                    glyph: detail.favorite ? AppIcons.check : AppIcons.plus
                    glyphActive: detail.favorite
                    label: detail.favorite ? AppTexts.l10n.seriesInMyList : AppTexts.l10n.myList
                    onTapped: detail.toggleFavorite()
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Left) { playButton.forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Right) { (trailerButton.visible ? trailerButton : watchedButton).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusBelowActions(); return true }
                        if (event.key === Qt.Key_Up) { back.forceActiveFocus(); return true }
                        return false
                    }
                }
                SeriesActionButton {
                    id: trailerButton
                    objectName: "seriesTrailerButton"
                    height: playButton.height
                    visible: detail.trailerKey.length > 0
                    glyph: AppIcons.playCircle
                    label: AppTexts.l10n.trailerAction
                    onTapped: screen.playTrailer()
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Left) { favoriteButton.forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Right) { watchedButton.forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusBelowActions(); return true }
                        if (event.key === Qt.Key_Up) { back.forceActiveFocus(); return true }
                        return false
                    }
                }
                SeriesActionButton {
                    id: watchedButton
                    objectName: "seriesWatchedButton"
                    height: playButton.height
                    selected: detail.watchedMark.watched
                    glyph: detail.watchedMark.watched ? AppIcons.checkCircle : AppIcons.eye
                    glyphActive: detail.watchedMark.watched
                    label: detail.watchedMark.watched ? AppTexts.l10n.watched : AppTexts.l10n.markAsWatched
                    onTapped: detail.watchedMark.toggle()
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Left) { (trailerButton.visible ? trailerButton : favoriteButton).forceActiveFocus(); return true }
                        if (event.key === Qt.Key_Down) { screen.focusBelowActions(); return true }
                        if (event.key === Qt.Key_Up) { back.forceActiveFocus(); return true }
                        return event.key === Qt.Key_Right
                    }
                }
            }
        }

        Column {
            id: lower
            x: 88
            anchors.top: hero.bottom
            anchors.topMargin: 32
            width: screen.width - 88
            spacing: 20

            SeriesPillRow {
                id: sourceRow
                objectName: "seriesSourceRow"
                visible: detail.sources.length > 1
                title: AppTexts.l10n.seriesSourceTitle
                entries: detail.sources.map(source => source.label)
                chosenIndex: detail.sourceIndex
                itemPrefix: "seriesSource-"
                onPicked: index => detail.selectSource(index)
                onLeaveUp: screen.moveFromRow(sourceRow, false)
                onLeaveDown: screen.moveFromRow(sourceRow, true)
            }
            SeriesPillRow {
                id: seasonRow
                objectName: "seriesSeasonRow"
                visible: detail.seasons.length > 1
                title: AppTexts.l10n.seriesSeasonsTitle
                entries: detail.seasons.map(season => season.name)
                chosenIndex: detail.seasonIndex
                itemPrefix: "seriesSeason-"
                onPicked: index => detail.selectSeason(index)
                onLeaveUp: screen.moveFromRow(seasonRow, false)
                onLeaveDown: screen.moveFromRow(seasonRow, true)
            }
            Row {
                spacing: 12
                visible: detail.status === SeriesDetailScreenModel.Ready
                Rectangle { width: 4; height: 24; radius: 2; color: AppColors.accent; anchors.verticalCenter: parent.verticalCenter }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.seriesEpisodesTitle
                    textStyle: AppTextStyles.sectionTitle
                }
                StyledText {
                    objectName: "seriesEpisodeCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.seriesEpisodeCount(detail.episodes.count)
                    textStyle: AppTextStyles.label
                    color: AppColors.textSecondary
                }
                FocusableScaleWidget {
                    id: seasonDownload
                    objectName: "seriesSeasonDownload"
                    visible: episodeRail.visible
                    width: 40
                    height: 40
                    borderRadius: 20
                    tooltip: AppTexts.l10n.seriesDownloadSeason
                    onTapped: detail.downloadSeason(downloads)
                    keyHandler: (event, pressed) => {
                        if (!pressed)
                            return false
                        if (event.key === Qt.Key_Up) { screen.moveFromRow(seasonDownload, false); return true }
                        if (event.key === Qt.Key_Down) { screen.moveFromRow(seasonDownload, true); return true }
                        return event.key === Qt.Key_Left || event.key === Qt.Key_Right
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 20
                        color: AppColors.withOpacity("white", seasonDownload.activeFocus ? 0.22 : 0.08)
                        border.width: seasonDownload.activeFocus ? 2 : 0
                        border.color: "white"
                        AppIconGlyph {
                            anchors.centerIn: parent
                            codePoint: AppIcons.downloadSimple
                            size: 20
                            color: AppColors.withOpacity("white", 0.72)
                        }
                    }
                }
            }
            StyledText {
                objectName: "seriesDetailEmpty"
                visible: detail.status === SeriesDetailScreenModel.NoSeasons || detail.status === SeriesDetailScreenModel.Failed
                         || (detail.status === SeriesDetailScreenModel.Ready && detail.episodes.count === 0)
                text: detail.status === SeriesDetailScreenModel.Failed ? AppTexts.l10n.errorLoadingContent
                      : detail.status === SeriesDetailScreenModel.NoSeasons ? AppTexts.l10n.seriesNoSeasons : AppTexts.l10n.seriesNoEpisodes
                textStyle: AppTextStyles.bodyLarge
                color: AppColors.textSecondary
            }
            ListView {
                id: episodeRail
                objectName: "seriesEpisodeRail"
                visible: detail.episodes.count > 0
                height: 320 * 9 / 16 + 110
                orientation: ListView.Horizontal
                spacing: 24
                clip: true
                // Room for the focused card's growth on the left: the rail starts that far out, so the
                // cards stay in line with the page.
                x: -focusRoom
                width: lower.width + focusRoom
                leftMargin: focusRoom
                readonly property int focusRoom: 12
                rightMargin: 88
                model: detail.episodes
                keyNavigationEnabled: true
                highlightMoveDuration: 150
                cacheBuffer: 0
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Up) {
                        screen.moveFromRow(episodeRail, false)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Down) {
                        screen.moveFromRow(episodeRail, true)
                        event.accepted = true
                    } else if (event.key === Qt.Key_Menu && currentItem) {
                        screen.askEpisodeActions(currentIndex, currentItem.watched)
                        event.accepted = true
                    }
                }
                onCurrentIndexChanged: if (activeFocus && currentIndex >= 0) detail.selectEpisode(currentIndex)
                // Episodes read again (back from the player) leave the rail with the focus but no focused
                // card: the chosen one takes both.
                function restoreCurrent() {
                    if (count === 0)
                        return
                    if (currentIndex < 0 || currentIndex >= count)
                        currentIndex = Math.min(Math.max(0, detail.episodeIndex), count - 1)
                    if (activeFocus && currentItem && !currentItem.activeFocus)
                        currentItem.forceActiveFocus()
                }
                Connections {
                    target: detail.episodes
                    function onModelReset() { Qt.callLater(episodeRail.restoreCurrent) }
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
                    width: 320
                    height: episodeRail.height
                    SeriesEpisodeCard {
                        objectName: "seriesEpisode-" + cell.index
                        y: 8
                        focus: true
                        code: cell.code
                        title: cell.title
                        plot: cell.plot
                        imageUrl: cell.imageUrl
                        progress: cell.progress
                        watched: cell.watched
                        chosen: cell.index === detail.episodeIndex
                        onTapped: {
                            episodeRail.currentIndex = cell.index
                            screen.playEpisode(cell.index)
                        }
                    }
                }
            }
            SimilarTitlesRow {
                id: similarRow
                objectName: "seriesSimilar"
                x: -Responsive.safePadding
                width: lower.width + Responsive.safePadding
                height: implicitHeight
                kind: "series"
                ownId: screen.desktop ? screen.seriesId : 0
                tmdbId: detail.tmdbId
                onBackAtStart: function() { screen.focusPrimary(); return true }
                onLeaveUp: screen.moveFromRow(similarRow, false)
                onOpened: id => screen.openSimilar(id)
            }
        }
    }

    SeriesDetailPhoneBody {
        id: phoneBody
        objectName: "seriesPhoneBody"
        anchors.fill: parent
        visible: !screen.desktop
        detail: detail
        playLabel: screen.playLabel
        onPlayRequested: row => screen.playEpisode(row)
        onTrailerRequested: screen.playTrailer()
        onEpisodeActionsRequested: (row, watched) => screen.askEpisodeActions(row, watched)
        onSimilarOpened: id => screen.openSimilar(id)
        onCloseRequested: screen.closeRequested()
    }

    // A similar series opens its own page over this one; a second activation while it opens does nothing.
    function openSimilar(id) {
        const view = screen.StackView.view
        if (!view || view.currentItem !== screen)
            return
        const next = view.push(Qt.resolvedUrl("SeriesDetailScreen.qml"), { seriesId: id })
        next.closeRequested.connect(() => view.pop())
    }

    // Full screen inside on the desktop layout with TMDB on, else outside; one page per press.
    property var trailerPage: null
    function playTrailer() {
        if (trailerPage || detail.trailerKey.length === 0)
            return
        const target = { "kind": "series", "id": screen.seriesId, "trailerKey": detail.trailerKey }
        if (!outsideTrailer.playsInside(Responsive.isDesktop)) {
            outsideTrailer.openOutside(target)
            return
        }
        trailerPage = trailerComponent.createObject(screen)
        trailerPage.show(target, detail.backdropUrl)
    }
    Component {
        id: trailerComponent
        FullscreenTrailer {
            onFinished: {
                screen.trailerPage = null
                destroy()
            }
        }
    }
    TrailerAction {
        id: outsideTrailer
        onUnavailable: AppSnackBar.error(AppTexts.l10n.trailerUnavailable)
    }

    // With several sources an episode asks which one plays it, on the one shown first; a source that
    // lacks the episode is said and the one shown stays.
    function playEpisode(row) {
        if (detail.sourceOptions.length > 1)
            sourcePicker.ask(row)
        else
            detail.play(row)
    }
    SourcePickerSheet {
        id: sourcePicker
        objectName: "seriesSourcePicker"
        property int episodeRow: -1
        function ask(row) {
            episodeRow = row
            pick(detail.sourceOptions, detail.title, detail.currentSourceOption, "")
        }
        onFinished: option => {
            if (option)
                detail.playFromSource(option.itemId, episodeRow)
        }
    }

    DownloadRequester {
        id: downloads
        onReplaceRequested: (title, text) => {
            replaceDialog.returnTo = screen.Window.activeFocusItem
            replaceDialog.ask(title, text)
        }
    }
    function askEpisodeActions(row, watched) {
        episodeActions.returnTo = screen.Window.activeFocusItem
        episodeActions.episodeRow = row
        episodeActions.ask(detail.episodeHeading(row), watched, detail.episodeDownloadCandidates(row))
    }
    SeriesEpisodeActionsDialog {
        id: episodeActions
        property int episodeRow: -1
        property Item returnTo: null
        onWatchedToggled: detail.toggleEpisodeWatched(episodeRow)
        onDownloadChosen: detail.downloadEpisode(downloads, episodeRow)
        onClosed: screen.desktop || !returnTo ? episodeRail.forceActiveFocus() : returnTo.forceActiveFocus()
    }
    RemovalConfirmationDialog {
        id: replaceDialog
        objectName: "seriesDownloadReplaceDialog"
        confirmLabel: AppTexts.l10n.downloadReplaceConfirm
        property Item returnTo: null
        onAnswered: confirmed => {
            downloads.answerReplace(confirmed)
            if (returnTo)
                returnTo.forceActiveFocus()
        }
    }
}
