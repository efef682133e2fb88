import QtQuick
import Orvik

// A film's page at phone and tablet widths: over the backdrop, the phone hero (title, year and running
// time, rating, genres, Play or Resume at full width, then My list, Watched, Trailer, Download and, with
// several versions, Versions; a film marked live has Watch live and neither Watched nor Trailer), the
// director and cast below, then the similar titles; the back button floats over
// the scrolling page. Down and Up walk Play, the actions and the similar titles; Left and Right move
// along the actions.
FocusScope {
    id: body

    required property MovieDetailModel detail
    // Play was pressed while the versions are looked for.
    property bool playWaiting: false
    signal playRequested()
    signal versionsRequested()
    signal trailerRequested()
    signal downloadRequested()
    signal similarOpened(double id)
    signal closeRequested()

    function focusPrimary() {
        page.contentY = 0
        hero.focusMainAction()
    }
    function focusDownload() {
        downloadAction.forceActiveFocus()
    }

    readonly property color watchedGreen: "#00D588"

    Flickable {
        id: page
        objectName: "moviePhonePage"
        anchors.fill: parent
        contentHeight: content.height + Responsive.safePadding
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: content
            width: page.width

            Item {
                id: header
                width: parent.width
                height: hero.y + hero.height + 12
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
                    objectName: "moviePhoneHero"
                    focus: true
                    x: Responsive.safePadding
                    y: body.height * 0.2
                    width: header.width - 2 * Responsive.safePadding
                    title: body.detail.title
                    facts: [body.detail.yearText, body.detail.probingDuration ? AppTexts.l10n.movieDurationCalculating : body.detail.runningTimeText, body.detail.rating > 0 ? "★ " + body.detail.ratingText : ""]
                           .filter(fact => fact.length > 0)
                    names: body.detail.genreNames
                    synopsis: body.detail.overview
                    mainAction: PrimaryPlayButton {
                        objectName: "moviePhonePlay"
                        loading: body.detail.progressLoading || body.playWaiting
                        label: loading ? "" : body.detail.live ? AppTexts.l10n.movieWatchLive
                                                                            : body.detail.canResume ? AppTexts.l10n.movieResume : AppTexts.l10n.movieStartMovie
                        glyph: body.detail.canResume ? 58322 : 58320
                        action: function() { body.playRequested() }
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
                            objectName: "moviePhoneFavorite"
                            glyph: AppIcons.heart
                            label: body.detail.favorite ? AppTexts.l10n.seriesInMyList : AppTexts.l10n.myList
                            active: body.detail.favorite
                            onTapped: body.detail.toggleFavorite()
                        },
                        PhoneDetailAction {
                            objectName: "moviePhoneWatched"
                            visible: body.detail.phoneActions.includes("watched")
                            glyph: AppIcons.checkCircle
                            label: AppTexts.l10n.watched
                            active: body.detail.watched
                            activeColor: body.watchedGreen
                            onTapped: body.detail.toggleWatched()
                        },
                        PhoneDetailAction {
                            objectName: "moviePhoneTrailer"
                            visible: body.detail.phoneActions.includes("trailer")
                            glyph: 59586
                            label: AppTexts.l10n.trailerAction
                            onTapped: body.trailerRequested()
                        },
                        PhoneDownloadAction {
                            id: downloadAction
                            objectName: "moviePhoneDownload"
                            visible: body.detail.phoneActions.includes("download")
                            candidates: body.detail.downloadCandidates
                            onStartRequested: body.downloadRequested()
                        },
                        PhoneDetailAction {
                            objectName: "moviePhoneVersions"
                            visible: body.detail.phoneActions.includes("versions")
                            glyph: AppIcons.list
                            label: AppTexts.l10n.movieVersions
                            onTapped: body.versionsRequested()
                        }
                    ]
                    // Up and Down from an action (Play handles its own).
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Up) {
                            body.focusPrimary()
                            event.accepted = true
                        } else if (event.key === Qt.Key_Down && similarRow.visible) {
                            event.accepted = similarRow.focusChosen()
                        }
                    }
                }
            }

            Column {
                x: Responsive.safePadding
                width: parent.width - 2 * Responsive.safePadding
                spacing: 8
                StyledText {
                    width: parent.width
                    visible: body.detail.director.length > 0
                    text: AppTexts.l10n.movieDirector + " : " + body.detail.director
                    textStyle: AppTextStyles.bodyMedium
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                }
            }
            MovieCastSection {
                objectName: "moviePhoneCast"
                width: parent.width
                compact: true
                castText: body.detail.castText
            }
            Item { width: 1; height: 24 }
            SimilarTitlesRow {
                id: similarRow
                objectName: "moviePhoneSimilar"
                width: parent.width
                height: implicitHeight
                kind: "movie"
                ownId: body.visible ? body.detail.movieId : 0
                tmdbId: body.detail.tmdbId
                onBackAtStart: function() { body.focusPrimary(); return true }
                onLeaveUp: favoriteAction.forceActiveFocus()
                onOpened: id => body.similarOpened(id)
                onActiveFocusChanged: if (activeFocus) page.contentY = Math.max(0, y + height - page.height + Responsive.safePadding)
            }
        }
    }

    AppFloatingBackButton {
        id: floatingBack
        objectName: "moviePhoneBack"
        scrollOffset: page.contentY
        Component.onCompleted: {
            button.objectName = "moviePhoneBackButton"
            button.action = function() { body.closeRequested() }
        }
    }
}
