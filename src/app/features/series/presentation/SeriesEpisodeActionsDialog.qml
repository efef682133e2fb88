import QtQuick
import Orvik

// The actions of an episode, opened by a long press or the Menu key on its card: mark it watched (or
// not watched, when it is), and download it, the download saying where the episode's download stands
// (`candidates`, its canonical ids). `ask(heading, watched, candidates)` shows it over the page, the
// first option focused; Back closes it.
ThemedDialog {
    id: dialog
    objectName: "seriesEpisodeActionsDialog"

    property bool watched: false
    signal watchedToggled()
    signal downloadChosen()

    function ask(heading, episodeWatched, candidates) {
        dialog.title = heading.length > 0 ? heading : AppTexts.l10n.seriesEpisodeActions
        dialog.watched = episodeWatched
        downloadState.candidates = candidates || []
        open()
    }

    DownloadStateWatch {
        id: downloadState
        itemType: "EPISODE"
    }

    onOpened: watchedOption.forceActiveFocus()

    component ActionOption: FocusableDialogOption {
        id: option
        property int glyph: 0
        property string label: ""
        property color tone: AppColors.accent
        signal chosen()
        width: parent.width
        tooltip: label
        onTapped: { dialog.close(); option.chosen() }
        Row {
            spacing: 12
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: option.glyph
                size: 22
                color: option.tone
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: option.label
                textStyle: AppTextStyles.bodyLarge
            }
        }
    }

    Column {
        width: parent.width
        spacing: 8
        ActionOption {
            id: watchedOption
            objectName: "seriesEpisodeActionWatched"
            focus: true
            glyph: dialog.watched ? AppIcons.checkCircle : AppIcons.eye
            label: dialog.watched ? AppTexts.l10n.movieMarkUnwatched : AppTexts.l10n.markAsWatched
            onChosen: dialog.watchedToggled()
            KeyNavigation.down: downloadOption
        }
        ActionOption {
            id: downloadOption
            objectName: "seriesEpisodeActionDownload"
            glyph: downloadState.glyph
            tone: downloadState.status === "none" ? AppColors.accent : downloadState.tone
            label: downloadState.label
            onChosen: dialog.downloadChosen()
            KeyNavigation.up: watchedOption
        }
    }
}
