import QtQuick
import Orvik

// The hero of the immersive series page on the desktop: a catalogue series' category, the title (its
// TMDB logo when there is one), the facts, the plot in the UI language, the genres, a catalogue series'
// networks, and the actions: play, the trailer (when there is one), the source (when there are
// several), My list and the watched mark. Left and Right walk the actions; Up and Down leave them
// (`leaveUp`, `leaveDown`).
Column {
    id: hero

    property Item page: null
    readonly property var detail: page.detail
    readonly property alias playButton: playButton
    signal leaveUp()
    signal leaveDown()

    spacing: 0

    function walk(from, key) {
        const shown = [playButton, trailerButton, sourceButton, favoriteButton, watchedButton].filter(button => button.visible)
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

    StyledText {
        id: category
        objectName: "seriesCategoryName"
        visible: text.length > 0
        width: hero.width
        text: hero.detail.categoryName.toUpperCase()
        elide: Text.ElideRight
        maximumLineCount: 1
        textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
        font.letterSpacing: 1.6
        color: Qt.rgba(1, 1, 1, 0.72)
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.36)
    }
    Item { width: 1; height: category.visible ? 8 : 0 }
    TmdbTitleTreatment {
        width: Math.min(hero.width, 540)
        title: hero.page.shownTitle
        logoUrl: hero.detail.titleLogoUrl
        logoWidth: 540
        logoHeight: 76
        alignment: Qt.AlignLeft | Qt.AlignVCenter
        heading: true
        fallback: Component {
            StyledText {
                objectName: "seriesDetailTitle"
                text: hero.page.shownTitle.toUpperCase()
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                textStyle: AppTextStyles.tuned(AppTextStyles.heroTitle, SeriesImmersiveRules.titleFontSize(Responsive.screenWidth), 700)
                lineHeight: 1.05
                color: "white"
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.46)
            }
        }
    }
    Item { width: 1; height: metadata.visible ? 14 : 0 }
    SeriesMetadataRow {
        id: metadata
        objectName: "seriesMetadataRow"
        width: hero.width
        items: hero.detail.heroMetadata
    }
    Item { width: 1; height: plot.visible ? 14 : 0 }
    StyledText {
        id: plot
        objectName: "seriesDetailPlot"
        visible: text.length > 0
        width: Math.min(hero.width, 780)
        text: hero.detail.plot
        wrapMode: Text.WordWrap
        maximumLineCount: 6
        textStyle: AppTextStyles.tuned(AppTextStyles.bodyLarge, SeriesImmersiveRules.plotFontSize(Responsive.screenWidth), 400)
        lineHeight: 1.46
        color: Qt.rgba(0xF4 / 255, 0xF1 / 255, 0xEA / 255, 0.96)
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.56)
    }
    Item { width: 1; height: genres.visible ? 14 : 0 }
    GenresTags {
        id: genres
        objectName: "seriesGenres"
        width: hero.width
        names: hero.detail.genreNames
    }
    Item { width: 1; height: networks.visible ? 14 : 0 }
    SeriesNetworksRow {
        id: networks
        objectName: "seriesNetworks"
        width: hero.width
        networks: hero.detail.networks
    }
    Item { width: 1; height: 16 }
    Row {
        spacing: 12
        PrimaryPlayButton {
            id: playButton
            objectName: "seriesPlayButton"
            width: 188
            light: true
            fontSize: 16
            focus: true
            loading: hero.detail.status === SeriesDetailScreenModel.Loading
            glyph: hero.detail.resuming ? AppIcons.arrowCounterClockwise : AppIcons.play
            label: hero.page.playLabel
            action: function() { hero.page.playEpisode(-1) }
            keyHandler: hero.keys(playButton)
        }
        SeriesHeroActionButton {
            id: trailerButton
            objectName: "seriesTrailerButton"
            visible: hero.detail.trailerKey.length > 0
            glyph: AppIcons.playCircle
            label: AppTexts.l10n.trailerAction
            accent: "#E50914"
            action: function() { hero.page.playTrailer() }
            height: playButton.height
            keyHandler: hero.keys(trailerButton)
        }
        SeriesHeroActionButton {
            id: sourceButton
            objectName: "seriesSourceButton"
            visible: hero.page.hasSourceChoice
            glyph: AppIcons.slidersHorizontal
            label: AppTexts.l10n.seriesSourceTitle
            accent: "#7EA6D8"
            active: hero.page.alternateSourceActive
            action: function() { hero.page.chooseSource() }
            height: playButton.height
            keyHandler: hero.keys(sourceButton)
        }
        SeriesHeroActionButton {
            id: favoriteButton
            objectName: "seriesFavoriteButton"
            glyph: hero.detail.favorite ? AppIcons.check : AppIcons.plus
            label: hero.detail.favorite ? AppTexts.l10n.seriesInMyList : AppTexts.l10n.myList
            accent: "#7EA6D8"
            active: hero.detail.favorite
            action: function() { hero.detail.toggleFavorite() }
            height: playButton.height
            keyHandler: hero.keys(favoriteButton)
        }
        SeriesHeroActionButton {
            id: watchedButton
            objectName: "seriesWatchedButton"
            glyph: hero.detail.watchedMark.watched ? AppIcons.checkCircle : AppIcons.eye
            label: hero.detail.watchedMark.watched ? AppTexts.l10n.watched : AppTexts.l10n.markAsWatched
            accent: "#00D588"
            active: hero.detail.watchedMark.watched
            action: function() { hero.detail.watchedMark.toggle() }
            height: playButton.height
            keyHandler: hero.keys(watchedButton)
        }
    }
}
