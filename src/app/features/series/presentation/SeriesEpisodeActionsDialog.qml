import QtQuick
import Orvik

// The actions of an episode, opened by a long press or the Menu key on its card: mark it watched (or
// not watched, when it is), and download it. `ask(heading, watched)` shows it over the page, the first
// option focused; Back closes it.
ThemedDialog {
    id: dialog
    objectName: "seriesEpisodeActionsDialog"

    property bool watched: false
    signal watchedToggled()
    signal downloadChosen()

    function ask(heading, episodeWatched) {
        dialog.title = heading.length > 0 ? heading : AppTexts.l10n.seriesEpisodeActions
        dialog.watched = episodeWatched
        open()
    }

    onOpened: watchedOption.forceActiveFocus()

    component ActionOption: FocusableDialogOption {
        id: option
        property int glyph: 0
        property string label: ""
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
                color: AppColors.accent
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
            glyph: AppIcons.downloadSimple
            label: AppTexts.l10n.downloadAction
            onChosen: dialog.downloadChosen()
            KeyNavigation.up: watchedOption
        }
    }
}
