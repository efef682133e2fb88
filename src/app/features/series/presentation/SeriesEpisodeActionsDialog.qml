import QtQuick
import Orvik

// The actions of an episode, opened by a long press or the Menu key on its card: download it.
// `ask(title)` shows it over the page; Back closes it.
ThemedDialog {
    id: dialog
    objectName: "seriesEpisodeActionsDialog"

    signal downloadChosen()

    function ask(episodeTitle) {
        dialog.title = episodeTitle.length > 0 ? episodeTitle : AppTexts.l10n.seriesEpisodeActions
        open()
    }

    onOpened: downloadOption.forceActiveFocus()

    Column {
        width: parent.width
        spacing: 8
        FocusableDialogOption {
            id: downloadOption
            objectName: "seriesEpisodeActionDownload"
            width: parent.width
            focus: true
            tooltip: downloadLabel.text
            onTapped: { dialog.close(); dialog.downloadChosen() }
            Row {
                spacing: 12
                AppIconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: AppIcons.downloadSimple
                    size: 22
                    color: AppColors.accent
                }
                StyledText {
                    id: downloadLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.downloadAction
                    textStyle: AppTextStyles.bodyLarge
                }
            }
        }
    }
}
