import QtQuick
import Orvik

// The actions of an episode, opened by a long press or the Menu key on its card: a card at the bottom
// of the window headed "E<n> · <title>", with the watched mark (or its removal, when the episode is
// watched) and, when the page offers it, the download, which says where the episode's download stands
// (`candidates`, its canonical ids). `ask(heading, watched, candidates, offersDownload)` opens it on its
// first option. An option closes the sheet, gives the focus back, and then says which was chosen;
// Back, Escape or a tap outside only close it.
ModalBottomSheet {
    id: sheet
    objectName: "seriesEpisodeActionsSheet"

    property string heading: ""
    property bool watched: false
    property bool offersDownload: true
    signal watchedToggled()
    signal downloadChosen()

    panel: false
    maxWidth: 560

    function ask(episodeHeading, episodeWatched, candidates, download) {
        sheet.heading = episodeHeading
        sheet.watched = episodeWatched
        sheet.offersDownload = download
        downloadState.candidates = download ? candidates || [] : []
        open()
    }

    property var pendingAction: null
    onAboutToShow: pendingAction = null
    onOpened: watchedOption.forceActiveFocus()
    onClosed: {
        const action = pendingAction
        pendingAction = null
        if (action)
            Qt.callLater(action)
    }

    DownloadStateWatch {
        id: downloadState
        itemType: "EPISODE"
    }

    component ActionOption: FocusableDialogOption {
        id: option
        property int glyph: 0
        property string label: ""
        property color tone: AppColors.accent
        property var action: null
        width: parent.width
        tooltip: label
        onTapped: {
            sheet.pendingAction = option.action
            sheet.close()
        }
        Row {
            spacing: 16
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

    // The card, with its margin at the sides and below.
    Item {
        width: sheet.innerWidth
        height: card.height + 16

        Rectangle {
            id: card
            objectName: "seriesEpisodeActionsCard"
            x: 16
            width: parent.width - 32
            height: column.implicitHeight
            radius: 24
            color: AppColors.surface2
            border.width: 1
            border.color: AppColors.glassBorder

            Column {
                id: column
                width: parent.width

                Item {
                    width: parent.width
                    height: 24
                    Rectangle {
                        anchors.centerIn: parent
                        width: 40
                        height: 4
                        radius: 2
                        color: AppColors.withOpacity(AppColors.textSecondary, 0.3)
                    }
                }
                StyledText {
                    objectName: "seriesEpisodeActionsHeading"
                    x: 24
                    width: parent.width - 48
                    bottomPadding: 14
                    text: sheet.heading.length > 0 ? sheet.heading : AppTexts.l10n.seriesEpisodeActions
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    textStyle: AppTextStyles.h3
                }
                Rectangle { width: parent.width; height: 1; color: AppColors.glassBorder }
                Item { width: 1; height: 8 }
                ActionOption {
                    id: watchedOption
                    objectName: "seriesEpisodeActionWatched"
                    focus: true
                    glyph: sheet.watched ? AppIcons.eyeSlash : AppIcons.checkCircle
                    label: sheet.watched ? AppTexts.l10n.movieMarkUnwatched : AppTexts.l10n.markAsWatched
                    action: () => sheet.watchedToggled()
                    KeyNavigation.down: sheet.offersDownload ? downloadOption : null
                }
                ActionOption {
                    id: downloadOption
                    objectName: "seriesEpisodeActionDownload"
                    visible: sheet.offersDownload
                    glyph: downloadState.glyph
                    tone: downloadState.status === "none" ? AppColors.accent : downloadState.tone
                    label: downloadState.label
                    action: () => sheet.downloadChosen()
                    KeyNavigation.up: watchedOption
                }
                Item { width: 1; height: 8 }
            }
        }
    }
}
