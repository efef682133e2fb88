import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import Orvik

// "Who's watching?": the account's profiles as cards. A card enters its profile (after its PIN); in
// manage mode it opens the profile's editor. The arrows move to the nearest control that way: Down from
// any card reaches "Manage profiles". The add card opens "Create profile" (five profiles at
// most); an account without profiles creates its first one in place.
FocusScope {
    id: screen

    signal profileSelected()
    signal editRequested(var profileId)

    objectName: "profile-selector"

    ProfileSelectorController {
        id: selector
        onErrorMessage: (text) => { if (!addDialog.opened) AppSnackBar.error(text) }
        onEditorRequested: (profileId) => screen.editRequested(profileId)
        onAddDialogRequested: addDialog.open()
        onProfileEntered: screen.profileSelected()
    }

    ProviderHandle {
        id: auth
        provider: "auth"
    }

    property double buildStarted: Date.now()
    Component.onCompleted: Qt.callLater(() => selector.logBuildTime(Date.now() - buildStarted))

    Rectangle {
        anchors.fill: parent
        color: AppColors.background
    }

    Flickable {
        id: page
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, version.y + version.height + 16)
        clip: true

        // Keeps the focused control in view when keys move the focus past the edge.
        function reveal(item) {
            let inside = item
            while (inside && inside !== page.contentItem)
                inside = inside.parent
            if (!inside)
                return
            const top = item.mapToItem(page.contentItem, 0, 0).y
            const bottom = top + item.height
            if (top - 24 < contentY)
                contentY = Math.max(0, top - 24)
            else if (bottom + 24 > contentY + height)
                contentY = Math.min(contentHeight - height, bottom + 24 - height)
        }

        Column {
            id: column
            width: Math.min(page.width - 48, 1920)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(48, (page.height - implicitHeight) / 2 - 24)
            spacing: 12

            StyledText {
                objectName: "profile-selector-title"
                anchors.horizontalCenter: parent.horizontalCenter
                text: selector.manageMode ? AppTexts.l10n.profileManageTitle : AppTexts.l10n.profileSelectorTitle
                textStyle: AppTextStyles.pageTitle
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: selector.manageMode ? AppTexts.l10n.profileManageSubtitle : AppTexts.l10n.profileSelectorSubtitle
                textStyle: AppTextStyles.bodyLarge
                color: AppColors.textSecondary
            }
            Item {
                width: 1
                height: 24
            }
            Loader {
                id: body
                anchors.horizontalCenter: parent.horizontalCenter
                focus: true
                sourceComponent: {
                    switch (selector.bodyState) {
                    case "failed": return failedBody
                    case "creator": return creatorBody
                    case "grid": return gridBody
                    default: return loadingBody
                    }
                }
            }
        }

        AppVersionLabel {
            id: version
            x: (page.width - width) / 2
            y: Math.max(page.height - height - 16, column.y + column.height + 24)
        }
    }

    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() { page.reveal(screen.Window.window.activeFocusItem) }
    }

    Component {
        id: loadingBody
        BusyIndicator {
            objectName: "profile-selector-loading"
            running: true
        }
    }

    Component {
        id: failedBody
        Column {
            spacing: 12
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.profilesLoadFailed
                textStyle: AppTextStyles.h3
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: AppTexts.l10n.profilesLoadFailedHint
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
            }
            ThemedButton {
                objectName: "profile-selector-retry"
                anchors.horizontalCenter: parent.horizontalCenter
                focus: true
                text: AppTexts.l10n.profilesRetry
                onClicked: selector.reloadProfiles()
            }
        }
    }

    Component {
        id: creatorBody
        InlineProfileCreator {
            controller: selector
            width: Math.min(400, column.width)
        }
    }

    Component {
        id: gridBody
        Column {
            spacing: 28
            width: Math.min(column.width, grid.implicitWidth)

            Flow {
                id: grid
                objectName: "profile-grid"
                readonly property real implicitWidth: (selector.profiles.count + 1) * (140 + spacing) - spacing
                width: Math.min(column.width, implicitWidth)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 24

                Repeater {
                    model: selector.profiles
                    ProfileCard {
                        profileId: model.profileId
                        name: model.name
                        avatarId: model.avatar
                        locked: model.locked
                        manageMode: selector.manageMode
                        autofocus: model.index === 0
                        spatialScope: screen
                        belowOutOfSight: manage
                        onActivated: selector.activateProfile(profileId)
                    }
                }
                AddProfileCard {
                    available: selector.canAddProfile
                    spatialScope: screen
                    belowOutOfSight: manage
                    onActivated: selector.addProfilePressed()
                }
            }

            ProfileFocusable {
                id: manage
                objectName: "profile-manage-toggle"
                anchors.horizontalCenter: parent.horizontalCenter
                width: manageRow.implicitWidth + 48
                height: 48
                borderRadius: AppTheme.cornerRadius
                focusScale: 1.03
                spatialScope: screen
                Accessible.name: selector.manageMode ? AppTexts.l10n.profileManageDone : AppTexts.l10n.profileManageTitle
                onActivated: selector.manageMode = !selector.manageMode

                Rectangle {
                    anchors.fill: parent
                    radius: AppTheme.cornerRadius
                    color: "transparent"
                    border.width: 1
                    border.color: AppColors.textTertiary
                }
                Row {
                    id: manageRow
                    anchors.centerIn: parent
                    spacing: 10
                    AppIconGlyph {
                        codePoint: selector.manageMode ? AppIcons.check : AppIcons.pencilSimple
                        size: 18
                        color: AppColors.textPrimary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    StyledText {
                        text: selector.manageMode ? AppTexts.l10n.profileManageDone : AppTexts.l10n.profileManageTitle
                        textStyle: AppTextStyles.button
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }


    ProfileFocusable {
        id: logout
        objectName: "profile-logout"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 24
        width: 48
        height: 48
        borderRadius: 24
        spatialScope: screen
        Accessible.name: AppTexts.l10n.profileLogOut
        ToolTip.text: AppTexts.l10n.profileLogOut
        ToolTip.visible: logoutHover.hovered
        onActivated: logoutDialog.open()
        HoverHandler { id: logoutHover }

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: AppColors.surface1
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.signOut
                size: 22
                color: AppColors.textPrimary
            }
        }
    }

    AddProfileDialog {
        id: addDialog
        controller: selector
        backdropSource: page
    }

    ProfileConfirmDialog {
        id: logoutDialog
        objectName: "logout-dialog"
        backdropSource: page
        confirmName: "logout"
        title: AppTexts.l10n.logoutConfirmTitle
        text: AppTexts.l10n.logoutConfirmText
        confirmText: AppTexts.l10n.profileLogOut
        onConfirmed: {
            close()
            if (auth.holder)
                auth.holder.signOut()
        }
    }
}
