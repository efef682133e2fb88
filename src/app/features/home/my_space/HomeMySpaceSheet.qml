import QtQuick
import Orvik

// The content of "My space": the profile's avatar and name, then Switch profile, My list, Watched,
// My downloads and Settings. A page opens after My space has closed, so Back from it lands on the home;
// Settings is the Settings destination, which the phone's bottom bar does not offer.
FocusScope {
    id: sheetContent
    objectName: "homeMySpaceSheet"

    property HomeMySpaceModel model: null
    signal closeRequested()

    implicitHeight: column.implicitHeight + 12
    height: implicitHeight

    // Each opening starts on the first entry, not on the one chosen last.
    onVisibleChanged: if (visible && entries.count > 0) entries.itemAt(0).focus = true

    function open(page) {
        sheetContent.closeRequested()
        PageNavigator.openPage(page, {})
    }

    Column {
        id: column
        width: parent.width

        Row {
            x: 24
            spacing: 14
            bottomPadding: 16
            AvatarWidget {
                size: 44
                avatarId: sheetContent.model ? sheetContent.model.avatarId : ""
                name: sheetContent.model ? sheetContent.model.displayName : ""
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - 48 - 58
                StyledText {
                    text: AppTexts.l10n.mySpaceTitle
                    textStyle: AppTextStyles.caption
                    color: AppColors.textSecondary
                }
                StyledText {
                    objectName: "homeMySpaceName"
                    width: parent.width
                    text: sheetContent.model ? sheetContent.model.displayName : ""
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 17, 700)
                    color: AppColors.textPrimary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.border }
        Item { width: 1; height: 8 }

        Repeater {
            id: entries
            model: [
                { name: "switchProfile", codePoint: AppIcons.user, label: AppTexts.l10n.mySpaceSwitchProfile },
                { name: "myList", codePoint: AppIcons.heart, label: AppTexts.l10n.mySpaceMyList },
                { name: "watched", codePoint: AppIcons.eye, label: AppTexts.l10n.mySpaceWatched },
                { name: "downloads", codePoint: AppIcons.downloadSimple, label: AppTexts.l10n.mySpaceDownloads },
                { name: "settings", codePoint: AppIcons.gearSix, label: AppTexts.l10n.mySpaceSettings }
            ]
            delegate: FocusableDialogOption {
                id: entry
                required property int index
                required property var modelData
                objectName: "homeMySpace-" + modelData.name
                width: column.width
                focus: index === 0
                innerSpacing: 14
                tooltip: modelData.label
                KeyNavigation.down: index < 4 ? entries.itemAt(index + 1) : null
                KeyNavigation.up: index > 0 ? entries.itemAt(index - 1) : null
                onTapped: {
                    switch (modelData.name) {
                    case "switchProfile":
                        sheetContent.closeRequested()
                        sheetContent.model.switchProfile()
                        break
                    case "myList": sheetContent.open("FavoritesScreen.qml"); break
                    case "watched": sheetContent.open("WatchedScreen.qml"); break
                    case "downloads": sheetContent.open("DownloadsScreen.qml"); break
                    case "settings":
                        sheetContent.closeRequested()
                        NavigationIndex.openSettings()
                        break
                    }
                }
                // 24 in from the sheet's side, under the header's avatar.
                Row {
                    x: 24 - entry.innerSpacing
                    spacing: 16
                    AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: entry.modelData.codePoint; size: 22; color: AppColors.accent }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData.label
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 16, 500)
                        color: AppColors.textPrimary
                    }
                }
            }
        }
    }
}
