import QtQuick
import QtQuick.Controls.Basic
import Orvik

// A film's page: over its backdrop, a column on the left with the title (its TMDB logo when there is
// one), the year and running time, the rating and genres, the action row, the version playing, the
// overview, the director and the cast; the similar titles below. The action row holds Play (or Resume,
// when the film was started), Trailer, "My list", Download (which says how far the film's download is,
// and opens the downloads once one is on its way or done) and More, whose sheet holds download, the
// source and the watched mark. With several versions Play and Download ask which one; a film already
// downloaded (a failed download retried) asks before its download is replaced. Back or Escape closes
// the page; coming back from the player reads how far it was played. On the desktop layout with TMDB
// on, Trailer plays the film's trailer full screen (elsewhere it opens outside); when it cannot play
// here it opens outside, and when the film has none a snack bar says so. At phone and tablet widths
// the page is MovieDetailPhoneBody instead, with the same model and sheets.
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
        onNoticeRequested: (kind, text) => kind === "error" ? AppSnackBar.error(text) : AppSnackBar.info(text)
        onStatusChanged: if (status === MovieDetailModel.Loaded) Qt.callLater(() => {
            screen.focusPrimary()
            if (!screen.opened) {
                screen.opened = true
                if (screen.desktop)
                    playButton.holdWhileOpening()
            }
        })
    }

    StackView.onActivated: {
        detail.reloadMarks()
        if (!screen.activeFocus)
            screen.focusPrimary()
    }
    function focusPrimary() {
        if (screen.desktop)
            playButton.forceActiveFocus()
        else
            phoneBody.focusPrimary()
    }
    // A window resized across the desktop width keeps the focus on the layout shown.
    onDesktopChanged: if (detail.status === MovieDetailModel.Loaded) Qt.callLater(screen.focusPrimary)
    function play() {
        detail.hasVersionChoice ? versionPicker.ask(true) : detail.play()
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
            if (pressed && (event.key === Qt.Key_Down || event.key === Qt.Key_Right)) { playButton.forceActiveFocus(); return true }
            return false
        }
    }

    LoadingSpinner {
        anchors.centerIn: parent
        size: 40
        visible: detail.status === MovieDetailModel.Loading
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
        anchors { fill: parent; topMargin: back.y + back.height + 12 }
        visible: screen.desktop && detail.status === MovieDetailModel.Loaded
        contentHeight: (similarRow.visible ? similarRow.y + similarRow.height : column.height) + Responsive.safePadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 64 + Responsive.safePadding
            width: Math.min(page.width - x - Responsive.safePadding, Math.max(760, Math.min(1080, page.width * 0.54)))
            spacing: 14

            TmdbTitleTreatment {
                objectName: "movieDetailTitle"
                width: parent.width
                title: detail.title
                logoUrl: detail.titleLogoUrl
                logoWidth: Math.min(540, parent.width)
                logoHeight: 76
                heading: true
                fallback: StyledText {
                    text: detail.title
                    textStyle: AppTextStyles.h1
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
            Row {
                spacing: 12
                StyledText {
                    visible: text.length > 0
                    text: detail.metadataLine
                    textStyle: AppTextStyles.bodyLarge
                    color: AppColors.textSecondary
                }
                StyledText {
                    visible: detail.ratingText.length > 0
                    text: "★ " + detail.ratingText
                    textStyle: AppTextStyles.bodyLarge
                    color: AppColors.accent
                }
            }
            StyledText {
                width: parent.width
                visible: text.length > 0
                text: detail.genres
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }

            // Play, Trailer, My list, Download and More (whose sheet holds the versions and the
            // watched mark); they wrap onto a second line rather than leave the window.
            Flow {
                id: actions
                objectName: "movieDetailActions"
                width: parent.width
                spacing: 12
                PrimaryPlayButton {
                    id: playButton
                    objectName: "movieDetailPlay"
                    // Its own width would follow its parent's, the whole line: a fixed one instead.
                    width: 188
                    label: detail.canResume ? AppTexts.l10n.resumePlaybackAction : AppTexts.l10n.play
                    action: function() { screen.play() }
                    KeyNavigation.right: trailerButton
                    KeyNavigation.up: back
                }
                MobileCatalogChip {
                    id: trailerButton
                    objectName: "movieDetailTrailer"
                    glyph: AppIcons.playCircle
                    label: AppTexts.l10n.trailerAction
                    action: function() { screen.playTrailer() }
                    KeyNavigation.left: playButton
                    KeyNavigation.right: favoriteButton
                    KeyNavigation.up: back
                }
                MobileCatalogChip {
                    id: favoriteButton
                    objectName: "movieDetailFavorite"
                    glyph: AppIcons.heart
                    label: detail.favorite ? AppTexts.l10n.removeFromMyList : AppTexts.l10n.addToMyList
                    selected: detail.favorite
                    action: function() { detail.toggleFavorite() }
                    KeyNavigation.left: trailerButton
                    KeyNavigation.right: downloadButton
                    KeyNavigation.up: back
                }
                DownloadActionChip {
                    id: downloadButton
                    objectName: "movieDetailDownload"
                    candidates: detail.downloadCandidates
                    onStartRequested: screen.startDownload()
                    KeyNavigation.left: favoriteButton
                    KeyNavigation.right: moreButton
                    KeyNavigation.up: back
                }
                MobileCatalogChip {
                    id: moreButton
                    objectName: "movieDetailMore"
                    visible: detail.moreActions.length > 0
                    glyph: AppIcons.dotsThree
                    label: AppTexts.l10n.more
                    action: function() { moreSheet.open() }
                    KeyNavigation.left: downloadButton
                    KeyNavigation.up: back
                }
            }
            StyledText {
                objectName: "movieDetailVersion"
                visible: text.length > 0
                text: detail.currentVersionLabel
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
            }

            StyledText {
                objectName: "movieDetailOverview"
                width: parent.width
                visible: text.length > 0
                text: detail.overview
                textStyle: AppTextStyles.bodyLarge
                wrapMode: Text.WordWrap
            }
            StyledText {
                width: parent.width
                visible: detail.director.length > 0
                text: AppTexts.l10n.movieDirector + " : " + detail.director
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
            }
            MovieCompactCastRow {
                id: castRow
                objectName: "movieCast"
                width: parent.width
                castText: detail.castText
                availableWidth: page.width - column.x
                onActiveFocusChanged: if (activeFocus) screen.reveal(castRow)
            }
        }

        SimilarTitlesRow {
            id: similarRow
            objectName: "movieSimilar"
            y: column.height + 40
            width: page.width
            height: implicitHeight
            kind: "movie"
            ownId: screen.desktop ? detail.movieId : 0
            tmdbId: detail.tmdbId
            onBackAtStart: function() { playButton.forceActiveFocus(); return true }
            onLeaveUp: castRow.shown ? castRow.focusFirst() : playButton.forceActiveFocus()
            onOpened: id => screen.openSimilar(id)
        }
    }
    // Scrolls the page so that the focused part of it shows whole.
    function reveal(item) {
        const top = item.mapToItem(page.contentItem, 0, 0).y
        if (top + item.height > page.contentY + page.height)
            page.contentY = Math.min(page.contentHeight - page.height, top + item.height - page.height)
        else if (top < page.contentY)
            page.contentY = Math.max(0, top)
    }

    MovieDetailPhoneBody {
        id: phoneBody
        objectName: "moviePhoneBody"
        anchors.fill: parent
        visible: !screen.desktop && detail.status === MovieDetailModel.Loaded
        detail: detail
        onPlayRequested: screen.play()
        onVersionsRequested: versionPicker.ask(false)
        onTrailerRequested: screen.playTrailer()
        onDownloadRequested: screen.startDownload()
        onSimilarOpened: id => screen.openSimilar(id)
        onCloseRequested: screen.closeRequested()
    }

    // Full screen inside on the desktop layout with TMDB on, else outside. One full-screen page per
    // press; a second press while it shows does nothing.
    property var trailerPage: null
    function playTrailer() {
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
                    AppSnackBar.info(AppTexts.l10n.trailerUnavailable)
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
        detail.hasVersionChoice ? versionPicker.askDownload() : detail.download(downloads, -1)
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
