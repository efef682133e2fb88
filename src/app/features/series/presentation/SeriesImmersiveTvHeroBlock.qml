import QtQuick
import Orvik

// The hero of the immersive series page on a television, sized by the remote-control metrics: the
// title (its TMDB logo when there is one), the facts, a short plot and the actions: play, the trailer
// (when there is one), the quality (when there are several sources), My list and Watched. Left and
// Right walk the actions; Up and Down leave them (`leaveUp`, `leaveDown`).
Column {
    id: hero

    property Item page: null
    property var metrics: ({})
    readonly property var detail: page.detail
    readonly property bool compact: metrics.compact === true
    readonly property Item playButton: playLoading.visible ? playLoading : play
    signal leaveUp()
    signal leaveDown()

    function walk(from, key) {
        const shown = [hero.playButton, trailerButton, sourceButton, favoriteButton, watchedButton].filter(button => button.visible)
        const at = shown.indexOf(from)
        if (key === Qt.Key_Left && at > 0)
            shown[at - 1].forceActiveFocus()
        else if (key === Qt.Key_Right && at + 1 < shown.length)
            shown[at + 1].forceActiveFocus()
        else if (key === Qt.Key_Up)
            hero.leaveUp()
        else if (key === Qt.Key_Down)
            hero.leaveDown()
        else
            return key === Qt.Key_Left || key === Qt.Key_Right
        return true
    }
    function keys(button) {
        return (event, pressed) => pressed && hero.walk(button, event.key)
    }

    TmdbTitleTreatment {
        x: 12
        width: Math.min(hero.width - 12, 560)
        title: hero.page.shownTitle
        logoUrl: hero.detail.titleLogoUrl
        logoWidth: 560
        logoHeight: hero.metrics.titleLogoHeight
        alignment: Qt.AlignLeft | Qt.AlignTop
        heading: true
        fallback: Component {
            StyledText {
                objectName: "seriesDetailTitle"
                text: hero.page.shownTitle.toUpperCase()
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                textStyle: AppTextStyles.tuned(AppTextStyles.heroTitle, hero.metrics.titleFontSize, 700)
                lineHeight: 1.0
                color: "white"
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.46)
            }
        }
    }
    Item { width: 1; height: metadata.visible ? (hero.compact ? 6 : 10) : 0 }
    SeriesMetadataRow {
        id: metadata
        objectName: "seriesMetadataRow"
        width: hero.width
        items: hero.detail.heroMetadata
    }
    Item { width: 1; height: plot.visible ? (hero.compact ? 8 : 12) : 0 }
    StyledText {
        id: plot
        objectName: "seriesDetailPlot"
        visible: text.length > 0
        width: Math.min(hero.width, 620)
        text: hero.detail.plot
        wrapMode: Text.WordWrap
        maximumLineCount: hero.metrics.overviewMaxLines
        textStyle: AppTextStyles.tuned(AppTextStyles.bodyLarge, 16, 400)
        lineHeight: hero.compact ? 1.32 : 1.42
        color: Qt.rgba(0xF4 / 255, 0xF1 / 255, 0xEA / 255, 0.96)
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.56)
    }
    Item { width: 1; height: hero.compact ? 10 : 14 }
    Row {
        spacing: 14
        // The loading form gives way to the button itself: both answer to the same focus request.
        PrimaryPlayButton {
            id: playLoading
            objectName: "seriesPlayButton"
            visible: hero.detail.status === SeriesDetailScreenModel.Loading
            width: hero.metrics.playButtonWidth
            loading: true
            compact: true
            fontSize: 16
            minimumHeight: 48
            focus: visible
            keyHandler: hero.keys(playLoading)
            onVisibleChanged: if (!visible && activeFocus) play.forceActiveFocus()
        }
        SeriesTvPlayButton {
            id: play
            objectName: "seriesPlayButton"
            visible: !playLoading.visible
            width: hero.metrics.playButtonWidth
            focus: visible
            glyph: hero.detail.resuming ? AppIcons.arrowCounterClockwise : AppIcons.play
            label: hero.page.playLabel
            action: function() { hero.page.playEpisode(-1) }
            keyHandler: hero.keys(play)
        }
        Row {
            spacing: 10
            SeriesTvIconActionButton {
                id: trailerButton
                objectName: "seriesTrailerButton"
                visible: hero.detail.trailerKey.length > 0
                glyph: AppIcons.playCircle
                label: AppTexts.l10n.trailerAction
                accent: "#E50914"
                action: function() { hero.page.playTrailer() }
                keyHandler: hero.keys(trailerButton)
            }
            SeriesTvIconActionButton {
                id: sourceButton
                objectName: "seriesSourceButton"
                visible: hero.page.hasSourceChoice
                glyph: AppIcons.slidersHorizontal
                label: AppTexts.l10n.quality
                active: hero.page.alternateSourceActive
                accent: active ? "#7EA6D8" : "white"
                action: function() { hero.page.chooseSource() }
                keyHandler: hero.keys(sourceButton)
            }
            SeriesTvIconActionButton {
                id: favoriteButton
                objectName: "seriesFavoriteButton"
                glyph: hero.detail.favorite ? AppIcons.check : AppIcons.plus
                label: hero.detail.favorite ? AppTexts.l10n.seriesInMyList : AppTexts.l10n.myList
                accent: "#7EA6D8"
                active: hero.detail.favorite
                action: function() { hero.detail.toggleFavorite() }
                keyHandler: hero.keys(favoriteButton)
            }
            SeriesTvIconActionButton {
                id: watchedButton
                objectName: "seriesWatchedButton"
                glyph: hero.detail.watchedMark.watched ? AppIcons.checkCircle : AppIcons.eye
                label: AppTexts.l10n.watched
                accent: "#00D588"
                active: hero.detail.watchedMark.watched
                action: function() { hero.detail.watchedMark.toggle() }
                keyHandler: hero.keys(watchedButton)
            }
        }
    }
}
