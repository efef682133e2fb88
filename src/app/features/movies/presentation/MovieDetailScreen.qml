import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A film's page: over its backdrop, a column on the left with the title (its TMDB logo when there is
// one, else the title in capitals), the facts row (rating, year, running time, resolution, director,
// streaming service), the overview, the genres, the action row, the version playing and the cast; the
// similar titles below, in wide cards that fill the room left. The action row holds Play (or Resume,
// when the film was started), Trailer, "My list", Download (which says how far the film's download is,
// and opens the downloads once one is on its way or done) and More, whose sheet holds download, the
// source and the watched mark; a film marked live has Watch live, "My list", the watched mark and
// Download. With several versions Play and Download ask which one; a film already
// downloaded (a failed download retried) asks before its download is replaced. Down and Up walk the
// actions, the cast and the similar titles, the page scrolling to show whole what takes the focus. Back
// or Escape closes the page; coming back from the player reads how far it was played. On the desktop
// layout with TMDB on, Trailer plays the film's trailer full screen (elsewhere it opens outside); when
// it cannot play here it opens outside, and when the film has none a snack bar says so. At phone and
// tablet widths the page is MovieDetailPhoneBody instead, with the same model and sheets.
FocusScope {
    id: screen
    objectName: "movieDetailScreen"

    property alias movieId: detail.movieId
    property var navigator: null
    readonly property alias model: detail
    readonly property bool desktop: Responsive.isDesktop
    property bool opened: false
    signal closeRequested()

    MovieDetailModel {
        id: detail
        onNoticeRequested: (kind, text) => {
            if (kind === "error")
                AppSnackBar.error(text)
            else if (kind === "success")
                AppSnackBar.success(text)
            else
                AppSnackBar.info(text)
        }
        onStatusChanged: if (status === MovieDetailModel.Loaded) Qt.callLater(() => {
            screen.focusPrimary()
            if (!screen.opened) {
                screen.opened = true
                if (screen.desktop)
                    playButton.holdWhileOpening()
            }
        })
        else if (status === MovieDetailModel.NotFound) Qt.callLater(screen.focusPrimary)
        onTrailerAllowed: screen.showTrailer()
        onLockedOut: screen.closeRequested()
    }

    StackView.onActivated: {
        detail.reloadMarks()
        if (!screen.activeFocus)
            screen.focusPrimary()
    }
    // Until the film is read its actions lie hidden under the veil, where keys would move and press them
    // unseen; Back takes them meanwhile.
    function focusPrimary() {
        if (detail.status !== MovieDetailModel.Loaded)
            (screen.desktop ? back : screen).forceActiveFocus()
        else if (screen.desktop)
            playButton.forceActiveFocus()
        else
            phoneBody.focusPrimary()
    }
    // A window resized across the desktop width keeps the focus on the layout shown.
    onDesktopChanged: if (detail.status === MovieDetailModel.Loaded) Qt.callLater(screen.focusPrimary)
    // Play and Download pressed while the versions are still looked for wait for them, then ask which
    // one when there are several.
    property var waitingForVersions: null
    // Play is the press that waits: its button shows its loading state meanwhile.
    property bool playWaitsForVersions: false
    function onceVersionsKnown(action, isPlay) {
        if (!detail.versionsLoading) {
            action()
            return
        }
        waitingForVersions = action
        playWaitsForVersions = isPlay === true
    }
    Connections {
        target: detail
        function onChanged() {
            if (screen.waitingForVersions && !detail.versionsLoading) {
                const action = screen.waitingForVersions
                screen.waitingForVersions = null
                screen.playWaitsForVersions = false
                action()
            }
        }
    }
    function play() {
        onceVersionsKnown(() => detail.hasVersionChoice ? versionPicker.ask(true) : detail.play(), true)
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            screen.closeRequested()
            event.accepted = true
        } else if (event.key === Qt.Key_Down && screen.desktop && !similarRow.activeFocus) {
            // From the actions to the cast, and from either to the similar titles.
            if (castRow.shown && !castRow.activeFocus)
                event.accepted = castRow.focusFirst()
            else if (similarRow.visible)
                event.accepted = similarRow.focusChosen()
        } else if (event.key === Qt.Key_Up && screen.desktop && castRow.activeFocus) {
            playButton.forceActiveFocus()
            event.accepted = true
        }
    }

    // A similar title opens its own page over this one; a second activation while it opens does nothing.
    function openSimilar(id) {
        const view = screen.StackView.view
        if (!view || view.currentItem !== screen)
            return
        const next = view.push(Qt.resolvedUrl("MovieDetailScreen.qml"), { movieId: id, navigator: screen.navigator })
        next.closeRequested.connect(() => view.pop())
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }
    ImmersiveBackdropLayer {
        anchors.fill: parent
        visible: screen.desktop
        backdropUrl: detail.backdropUrl
    }

    AppBackButton {
        id: back
        objectName: "movieDetailBack"
        visible: screen.desktop
        x: Responsive.safePadding
        y: Responsive.safePadding
        action: function() { screen.closeRequested() }
        keyHandler: (event, pressed) => {
            if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { screen.focusPrimary(); return true }
            return false
        }
    }

    // Over the whole page while the film is read; clicks go through to the back button.
    Rectangle {
        objectName: "movieDetailLoading"
        anchors.fill: parent
        visible: detail.status === MovieDetailModel.Loading
        color: Qt.rgba(0, 0, 0, screen.desktop ? 0.7 : 0)
        Column {
            anchors.centerIn: parent
            spacing: 14
            LoadingSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 34
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.movieLoadingDetails
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
    EmptyStateWidget {
        objectName: "movieDetailNotFound"
        anchors.fill: parent
        visible: detail.status === MovieDetailModel.NotFound
        icon: AppIcons.filmStrip
        title: AppTexts.l10n.movieNotFound
    }

    Flickable {
        id: page
        objectName: "movieDetailPage"
        // A window resized keeps the focused part of the page in view.
        onHeightChanged: screen.revealFocus()
        anchors { fill: parent; topMargin: back.y + back.height + 12 }
        visible: screen.desktop && detail.status === MovieDetailModel.Loaded
        contentHeight: (similarRow.visible ? similarRow.y + similarRow.height : column.height) + Responsive.safePadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 64 + Responsive.safePadding
            width: Math.min(page.width - x - Responsive.safePadding, Math.max(760, Math.min(1080, page.width * 0.54)))
            // Tighter while similar titles stand below, which then take the room.
            readonly property real gap: similarRow.hasContent ? 12 : 20
            readonly property bool wide: screen.width >= 1280

            TmdbTitleTreatment {
                objectName: "movieDetailTitle"
                width: parent.width
                title: detail.title
                logoUrl: detail.titleLogoUrl
                logoWidth: Math.min(560, parent.width)
                logoHeight: 76
                heading: true
                fallback: StyledText {
                    text: detail.title.toUpperCase()
                    textStyle: AppTextStyles.tuned(AppTextStyles.h1, column.wide ? 48 : 36, 700)
                    lineHeight: 1.1
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Item { width: 1; height: column.gap }
            MovieMetadataRow {
                id: facts
                width: parent.width
                detail: detail
            }
            Item { width: 1; height: facts.visible ? column.gap + 4 : 0 }
            StyledText {
                objectName: "movieDetailOverview"
                width: Math.min(parent.width, 780)
                visible: text.length > 0
                text: detail.overview
                textStyle: AppTextStyles.sized(AppTextStyles.bodyLarge, column.wide ? 16 : 14)
                color: AppColors.withOpacity(AppColors.textPrimary, 0.96)
                lineHeight: 1.48
                wrapMode: Text.WordWrap
                maximumLineCount: similarRow.hasContent ? 4 : 6
                elide: Text.ElideRight
            }
            Item { width: 1; height: detail.overview.length > 0 ? column.gap : 0 }
            GenresTags {
                id: genres
                objectName: "movieDetailGenres"
                width: parent.width
                wrapMode: Text.WordWrap
                names: detail.genreNames
            }
            Item { width: 1; height: genres.visible ? column.gap : 0 }

            // Play (or Resume, or Watch live), Trailer, "My list", the watched mark, Download (which says
            // how far the film's download is) and More, as the film offers them; they wrap onto a second
            // line rather than leave the window.
            Flow {
                id: actions
                objectName: "movieDetailActions"
                width: parent.width
                spacing: 10
                PrimaryPlayButton {
                    id: playButton
                    objectName: "movieDetailPlay"
                    // Wide enough for "Regarder en direct".
                    width: detail.live ? 224 : detail.canResume ? 168 : 140
                    compact: true
                    light: true
                    fontSize: 14
                    loading: detail.progressLoading || screen.playWaitsForVersions
                    label: loading ? "" : detail.live ? AppTexts.l10n.movieWatchLive
                                                                    : detail.canResume ? AppTexts.l10n.movieResume : AppTexts.l10n.play
                    glyph: detail.canResume ? 58322 : 58320
                    action: function() { screen.play() }
                    KeyNavigation.right: trailerButton
                    KeyNavigation.up: back
                }
                MovieHeroActionButton {
                    id: trailerButton
                    objectName: "movieDetailTrailer"
                    visible: detail.desktopActions.includes("trailer")
                    glyph: 59586
                    label: AppTexts.l10n.trailerAction
                    accent: "#E50914"
                    iconColor: "#FF0000"
                    action: function() { screen.playTrailer() }
                    KeyNavigation.left: playButton
                    KeyNavigation.right: favoriteButton
                    KeyNavigation.up: back
                }
                MovieHeroActionButton {
                    id: favoriteButton
                    objectName: "movieDetailFavorite"
                    glyph: 58024
                    label: detail.favorite ? AppTexts.l10n.seriesInMyList : AppTexts.l10n.myList
                    active: detail.favorite
                    action: function() { detail.toggleFavorite() }
                    KeyNavigation.left: trailerButton
                    KeyNavigation.right: watchedButton
                    KeyNavigation.up: back
                }
                MovieHeroActionButton {
                    id: watchedButton
                    objectName: "movieDetailWatched"
                    visible: detail.desktopActions.includes("watched")
                    glyph: 57732
                    label: detail.watched ? AppTexts.l10n.watched : AppTexts.l10n.markAsWatched
                    active: detail.watched
                    action: function() { detail.toggleWatched() }
                    KeyNavigation.left: favoriteButton
                    KeyNavigation.right: downloadButton
                    KeyNavigation.up: back
                }
                DownloadActionChip {
                    id: downloadButton
                    objectName: "movieDetailDownload"
                    visible: detail.desktopActions.includes("download")
                    candidates: detail.downloadCandidates
                    onStartRequested: screen.startDownload()
                    KeyNavigation.left: watchedButton
                    KeyNavigation.right: moreButton
                    KeyNavigation.up: back
                }
                MovieHeroActionButton {
                    id: moreButton
                    objectName: "movieDetailMore"
                    visible: detail.desktopActions.includes("more")
                    glyph: 57854
                    label: AppTexts.l10n.more
                    action: function() { moreSheet.open() }
                    KeyNavigation.left: downloadButton
                    KeyNavigation.up: back
                }
            }
            StyledText {
                objectName: "movieDetailVersion"
                visible: text.length > 0
                width: parent.width
                topPadding: 6
                // A source's name may be as long as its field takes.
                elide: Text.ElideRight
                text: detail.currentVersionLabel
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
            }
            Item { width: 1; height: column.gap }
            MovieCompactCastRow {
                id: castRow
                objectName: "movieCast"
                width: parent.width
                castText: detail.castText
                availableWidth: page.width - column.x
            }
        }

        MovieSimilarSection {
            id: similarRow
            objectName: "movieSimilar"
            x: column.x
            y: column.height + column.gap
            width: page.width - x
            // The room under the cast.
            availableHeight: page.height - y - Responsive.safePadding / 2
            ownId: screen.desktop ? detail.movieId : 0
            tmdbId: detail.tmdbId
            onBackAtStart: function() { playButton.forceActiveFocus(); return true }
            onLeaveUp: castRow.shown ? castRow.focusFirst() : playButton.forceActiveFocus()
            onOpened: id => screen.openSimilar(id)
        }
    }
    // Every key move scrolls the page so that what took the focus shows whole: the cast and the similar
    // titles with their headings, and the title's own parts from the top of the page when they fit.
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() { screen.revealFocus() }
    }
    function revealFocus() {
        const item = screen.Window.activeFocusItem
        if (!page.visible || !item)
            return
        const shown = isWithin(item, similarRow) ? similarRow : isWithin(item, castRow) ? castRow : isWithin(item, column) ? item : null
        if (!shown)
            return
        const top = shown.mapToItem(page.contentItem, 0, 0).y
        const bottom = top + shown.height
        reveal(shown === item && bottom <= page.height ? 0 : top, bottom)
    }
    function isWithin(item, ancestor) {
        for (let at = item; at; at = at.parent) {
            if (at === ancestor)
                return true
        }
        return false
    }
    function reveal(top, bottom) {
        if (bottom > page.contentY + page.height)
            page.contentY = Math.min(page.contentHeight - page.height, bottom - page.height)
        else if (top < page.contentY)
            page.contentY = Math.max(0, top)
    }

    MovieDetailPhoneBody {
        id: phoneBody
        objectName: "moviePhoneBody"
        anchors.fill: parent
        visible: !screen.desktop && detail.status === MovieDetailModel.Loaded
        detail: detail
        playWaiting: screen.playWaitsForVersions
        onPlayRequested: screen.play()
        onVersionsRequested: versionPicker.ask(false)
        onTrailerRequested: screen.playTrailer()
        onDownloadRequested: screen.startDownload()
        onSimilarOpened: id => screen.openSimilar(id)
        onCloseRequested: screen.closeRequested()
    }

    // Full screen inside on the desktop layout with TMDB on, else outside. One full-screen page per
    // press; a second press while it shows does nothing. The film's locks are asked first.
    property var trailerPage: null
    function playTrailer() {
        if (!trailerPage)
            detail.requestTrailer()
    }
    function showTrailer() {
        if (trailerPage)
            return
        const target = { "kind": "movie", "id": detail.movieId }
        if (!outsideTrailer.playsInside(Responsive.isDesktop)) {
            outsideTrailer.openOutside(target)
            return
        }
        trailerPage = trailerComponent.createObject(screen)
        trailerPage.show(target, detail.backdropUrl)
    }
    TrailerAction {
        id: outsideTrailer
        onUnavailable: AppSnackBar.error(AppTexts.l10n.trailerUnavailable)
    }
    Component {
        id: trailerComponent
        FullscreenTrailer {
            onFinished: (launchedOutside, hadKey) => {
                if (!hadKey)
                    AppSnackBar.error(AppTexts.l10n.trailerUnavailable)
                screen.trailerPage = null
                destroy()
            }
        }
    }

    // Play asks which version when there are several; the versions button changes it without playing.
    // A download asks which version too, and leaves the version that plays as it is.
    SourcePickerSheet {
        id: versionPicker
        objectName: "movieVersionPicker"
        property bool playChosen: false
        property bool downloadChosen: false
        function ask(play) {
            playChosen = play
            downloadChosen = false
            pick(detail.versionOptions, detail.title, detail.currentVersion, "")
        }
        function askDownload() {
            playChosen = false
            downloadChosen = true
            pick(detail.versionOptions, detail.title, detail.currentVersion, "")
        }
        onFinished: (option) => {
            if (!option)
                return
            if (downloadChosen) {
                detail.download(downloads, option.itemId)
                return
            }
            detail.chooseVersion(option.itemId)
            if (playChosen)
                detail.play()
        }
    }

    function startDownload() {
        onceVersionsKnown(() => detail.hasVersionChoice ? versionPicker.askDownload() : detail.download(downloads, -1))
    }
    MovieMoreActionsSheet {
        id: moreSheet
        actions: detail.moreActions
        watched: detail.watched
        onActionChosen: action => {
            if (action === "download")
                downloadButton.activate()
            else if (action === "source")
                versionPicker.ask(false)
            else if (action === "toggleWatched")
                detail.toggleWatched()
        }
    }

    DownloadRequester {
        id: downloads
        onReplaceRequested: (title, text) => replaceDialog.ask(title, text)
    }
    RemovalConfirmationDialog {
        id: replaceDialog
        objectName: "movieDownloadReplaceDialog"
        confirmLabel: AppTexts.l10n.downloadReplaceConfirm
        onAnswered: confirmed => {
            downloads.answerReplace(confirmed)
            screen.desktop ? downloadButton.forceActiveFocus() : phoneBody.focusDownload()
        }
    }
}
