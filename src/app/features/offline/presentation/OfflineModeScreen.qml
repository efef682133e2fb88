import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The offline home: says that the application runs offline, offers the way back online, and lists what
// the active profile downloaded and can play from disk (movies, then episodes). Up and Down move
// between the button and the lists, Left and Right along a list; OK plays the focused download.
FocusScope {
    id: screen
    objectName: "offlineModeScreen"

    required property var model

    Component.onCompleted: model.watchingConnection = true
    Component.onDestruction: model.watchingConnection = false

    DownloadsScreenModel { id: downloads }

    readonly property bool nothingOffline: downloads.offlineMovies.loaded && downloads.offlineEpisodes.loaded
                                           && downloads.offlineMovies.count === 0 && downloads.offlineEpisodes.count === 0

    function focusBelowButton() {
        if (movies.count > 0) movies.forceActiveFocus()
        else if (episodes.count > 0) episodes.forceActiveFocus()
    }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Column {
        x: Responsive.safePadding
        y: Responsive.safePadding
        width: parent.width - 2 * Responsive.safePadding
        spacing: 16

        StyledText {
            objectName: "offlineModeTitle"
            text: AppTexts.l10n.offlineModeTitle
            textStyle: AppTextStyles.h2
        }
        StyledText {
            width: Math.min(720, parent.width)
            wrapMode: Text.WordWrap
            text: AppTexts.l10n.offlineModeMessage
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        Row {
            spacing: 16
            ThemedButton {
                id: goOnline
                objectName: "offlineModeGoOnline"
                focus: true
                variant: "outlined"
                text: AppTexts.l10n.offlineModeGoOnline
                onClicked: screen.model.goOnline(screen.model.connectionReturned ? "connection_returned" : "persistent_button")
                Keys.onDownPressed: screen.focusBelowButton()
            }
            StyledText {
                objectName: "offlineModeConnectionBack"
                anchors.verticalCenter: parent.verticalCenter
                visible: screen.model.connectionReturned
                text: AppTexts.l10n.offlineModeConnectionBack
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.accent
            }
        }
        StyledText {
            objectName: "offlineHomeSpaceUsed"
            text: downloads.spaceUsed
            textStyle: AppTextStyles.bodySmall
            color: AppColors.textTertiary
        }

        StyledText {
            visible: movies.count > 0
            text: AppTexts.l10n.offlineHomeMovies
            textStyle: AppTextStyles.h3
        }
        OfflineDownloadsRow {
            id: movies
            objectName: "offlineHomeMovies"
            visible: count > 0
            width: parent.width
            model: downloads.offlineMovies
            onPlay: downloadId => downloads.playOffline(downloadId)
            Keys.onUpPressed: goOnline.forceActiveFocus()
            Keys.onDownPressed: if (episodes.count > 0) episodes.forceActiveFocus()
        }
        StyledText {
            visible: episodes.count > 0
            text: AppTexts.l10n.offlineHomeSeries
            textStyle: AppTextStyles.h3
        }
        OfflineDownloadsRow {
            id: episodes
            objectName: "offlineHomeEpisodes"
            visible: count > 0
            width: parent.width
            model: downloads.offlineEpisodes
            onPlay: downloadId => downloads.playOffline(downloadId)
            Keys.onUpPressed: movies.count > 0 ? movies.forceActiveFocus() : goOnline.forceActiveFocus()
        }

        Column {
            objectName: "offlineHomeEmpty"
            visible: screen.nothingOffline
            width: Math.min(560, parent.width)
            spacing: 8
            StyledText {
                text: AppTexts.l10n.offlineHomeEmptyTitle
                textStyle: AppTextStyles.h3
            }
            StyledText {
                width: parent.width
                wrapMode: Text.WordWrap
                text: AppTexts.l10n.offlineHomeEmptyText
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
            }
        }
    }
}
