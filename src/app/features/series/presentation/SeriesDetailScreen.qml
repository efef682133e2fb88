import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The page of a series of the user's own sources: at desktop widths the immersive layout, the series'
// artwork over the whole window with the hero (title or its logo, facts, plot, genres; play, trailer,
// source, My list and the watched mark) in the upper left, and under it the episodes of the chosen
// season in a rail, with the season pills when there are several; on a television its remote-control
// form (SeriesImmersiveTvBody). Coming back from the player reads the progress again. At phone and
// tablet widths the page is SeriesDetailPhoneBody instead, with the same model and sheets. OK on an
// episode plays it, holding OK or Menu offers its watched mark and download; Back closes the page. A
// catalogue series' source button chooses the version the series plays in, and an episode the
// catalogue offers in several streams asks which one plays it.
FocusScope {
    id: screen
    objectName: "seriesDetailScreen"

    property double seriesId: 0
    property string title: ""
    property int initialSeasonNumber: -1
    // The remote-control form; a test may ask for it on this platform.
    property bool tvForm: Responsive.isTV
    readonly property alias detail: detail
    signal closeRequested()
    readonly property bool desktop: Responsive.isDesktop || tvForm
    readonly property bool statusOnly: detail.status === SeriesDetailScreenModel.NoSeasons || detail.status === SeriesDetailScreenModel.Failed
    readonly property string shownTitle: detail.title.length > 0 ? detail.title : title
    // The immersive hero says only whether it resumes; the phone page names the episode it plays.
    readonly property string playLabel: desktop ? (detail.resuming ? AppTexts.l10n.seriesResume : AppTexts.l10n.seriesPlay)
                                        : detail.resuming ? AppTexts.l10n.seriesResume + " " + detail.episodeCode
                                        : detail.episodeIndex === 0 && detail.seasonIndex === 0 ? AppTexts.l10n.seriesStartSeries
                                        : AppTexts.l10n.seriesPlay + " " + detail.episodeCode
    // A catalogue series chooses among its versions, any other among its sources.
    readonly property bool hasVersionChoice: detail.versionOptions.length > 1
    readonly property bool hasSourceChoice: detail.sources.length > 1 || hasVersionChoice
    readonly property bool alternateSourceActive: hasVersionChoice ? detail.alternateVersionActive
                                                  : hasSourceChoice && detail.sourceIndex >= 0
                                                    && detail.sources[detail.sourceIndex].id !== screen.seriesId

    function focusPrimary() {
        if (!screen.desktop)
            phoneBody.focusPrimary()
        else if (screen.statusOnly)
            statusBack.forceActiveFocus()
        else if (immersive.item)
            immersive.item.focusPrimary()
    }
    // A window resized across the desktop width keeps the focus on the layout shown.
    onDesktopChanged: Qt.callLater(screen.focusPrimary)
    onStatusOnlyChanged: Qt.callLater(screen.focusPrimary)

    SeriesDetailScreenModel {
        id: detail
        initialSeasonNumber: screen.initialSeasonNumber
        seriesId: screen.seriesId
        heroFromOpenedRow: screen.desktop
        onNoticeRequested: (kind, text) => {
            if (kind === "success")
                AppSnackBar.success(text)
            else if (kind === "warning")
                AppSnackBar.warning(text)
            else
                AppSnackBar.error(text)
        }
        onChanged: if (immersive.item) immersive.item.episodeRail.showChosen()
        onSourceChoiceRequested: row => sourcePicker.ask(row, true)
        onTrailerAllowed: screen.showTrailer()
        onLockedOut: screen.closeRequested()
        onEpisodeVersionChoiceRequested: (row, options, title, current) => versionPicker.askEpisode(row, options, title, current)
    }

    // Back from the player: the progress and the episode to resume have moved on. The first activation
    // follows the first read, which a second one would race.
    property bool leftForAnotherPage: false
    StackView.onDeactivated: leftForAnotherPage = true
    StackView.onActivated: {
        if (leftForAnotherPage)
            detail.reload()
        if (!screen.activeFocus)
            screen.forceActiveFocus()
    }
    Component.onCompleted: Qt.callLater(() => {
        screen.focusPrimary()
        if (screen.desktop && immersive.item && immersive.item.playButton.holdWhileOpening)
            immersive.item.playButton.holdWhileOpening()
    })

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        }
    }

    Rectangle { anchors.fill: parent; color: "#090A0C" }
    ImmersiveBackdropLayer {
        anchors.fill: parent
        visible: screen.desktop
        backdropUrl: detail.backdropUrl
    }
    Rectangle {
        anchors.fill: parent
        visible: screen.desktop
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.12) }
            GradientStop { position: 0.36; color: Qt.rgba(0, 0, 0, 0.18) }
            GradientStop { position: 0.68; color: Qt.rgba(0, 0, 0, 0.34) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.66) }
        }
    }

    Loader {
        id: immersive
        anchors.fill: parent
        active: screen.desktop
        visible: !screen.statusOnly
        focus: screen.desktop && !screen.statusOnly
        sourceComponent: screen.tvForm ? tvBody : desktopBody
        onLoaded: Qt.callLater(screen.focusPrimary)
    }
    Component {
        id: desktopBody
        SeriesImmersiveDesktopBody { objectName: "seriesDetailBody"; page: screen }
    }
    Component {
        id: tvBody
        SeriesImmersiveTvBody { objectName: "seriesTvDetailBody"; page: screen }
    }

    // Without seasons there is nothing to list: the reason, and the way back.
    Item {
        objectName: "seriesDetailStatus"
        anchors.fill: parent
        visible: screen.desktop && screen.statusOnly
        AppBackButton {
            id: statusBack
            x: Responsive.safePadding
            y: Responsive.safePadding
            action: function() { screen.closeRequested() }
        }
        StyledText {
            objectName: "seriesDetailEmpty"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, 360)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: detail.status === SeriesDetailScreenModel.Failed ? AppTexts.l10n.errorLoadingContent : AppTexts.l10n.seriesNoSeasons
            textStyle: AppTextStyles.bodyLarge
            color: AppColors.textSecondary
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

    // Full screen inside on the desktop layout with TMDB on, else outside; one page per press. The
    // series' locks are asked first.
    property var trailerPage: null
    function playTrailer() {
        if (!trailerPage && detail.trailerKey.length > 0)
            detail.requestTrailer()
    }
    function showTrailer() {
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
    // lacks the episode is said and the one shown stays. The hero's source button only changes the
    // source shown.
    function playEpisode(row) { detail.requestPlay(row) }
    function chooseSource() {
        if (screen.hasVersionChoice)
            versionPicker.askSeries()
        else if (screen.hasSourceChoice)
            sourcePicker.ask(-1, false)
    }
    // A catalogue series' version for the whole series, or the stream of one episode with several.
    SourcePickerSheet {
        id: versionPicker
        objectName: "seriesVersionPicker"
        property int episodeRow: -1
        property Item returnTo: null
        function askSeries() {
            episodeRow = -1
            returnTo = screen.Window.activeFocusItem
            pick(detail.versionOptions, detail.sourcePickerTitle, detail.currentVersionOption, "")
        }
        function askEpisode(row, options, title, current) {
            episodeRow = row
            returnTo = null
            pick(options, title, current, "")
        }
        onFinished: option => {
            if (option && episodeRow >= 0)
                detail.playEpisodeVersion(episodeRow, option.itemId)
            else if (option)
                detail.chooseSeriesVersion(option.itemId)
            if (returnTo)
                returnTo.forceActiveFocus()
        }
    }
    SourcePickerSheet {
        id: sourcePicker
        objectName: "seriesSourcePicker"
        property int episodeRow: -1
        property bool plays: false
        property Item returnTo: null
        function ask(row, playing) {
            episodeRow = row
            plays = playing
            returnTo = screen.Window.activeFocusItem
            pick(detail.sourceOptions, detail.sourcePickerTitle, detail.currentSourceOption, "")
        }
        onFinished: option => {
            if (option && plays)
                detail.playFromSource(option.itemId, episodeRow)
            else if (option)
                detail.selectSource(detail.sources.findIndex(source => source.id === option.itemId))
            if (!plays && returnTo)
                returnTo.forceActiveFocus()
        }
    }
    // A whole season is downloaded once the user has confirmed it, told how much it holds.
    function downloadSeason() {
        seasonDownloadDialog.returnTo = screen.Window.activeFocusItem
        seasonDownloadDialog.ask(detail.seasonDownloadTitle(), detail.seasonDownloadText())
    }
    RemovalConfirmationDialog {
        id: seasonDownloadDialog
        objectName: "seriesSeasonDownloadDialog"
        confirmLabel: AppTexts.l10n.downloadAction
        confirmVariant: "filled"
        property Item returnTo: null
        onAnswered: confirmed => {
            if (confirmed)
                detail.downloadSeason(downloads)
            if (returnTo)
                returnTo.forceActiveFocus()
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
        // A catalogue series offers no download on a television.
        episodeActions.ask(detail.episodeHeading(row), watched, detail.episodeDownloadCandidates(row),
                           !(screen.tvForm && detail.catalogueSeries))
    }
    SeriesEpisodeActionsSheet {
        id: episodeActions
        property int episodeRow: -1
        property Item returnTo: null
        onWatchedToggled: detail.toggleEpisodeWatched(episodeRow)
        onDownloadChosen: detail.downloadEpisode(downloads, episodeRow)
        onClosed: screen.desktop && immersive.item ? immersive.item.episodeRail.focusChosen()
                  : (returnTo ? returnTo.forceActiveFocus() : screen.focusPrimary())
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
