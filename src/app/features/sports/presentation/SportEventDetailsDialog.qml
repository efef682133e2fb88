import QtQuick
import Orvik

// The details of one event: its scoreboard, where to watch it (the user's pick first, then the channels
// found, each one activation away from playback), the pick and forget buttons and a follow button for
// each side. The first channel takes the focus; without one, the pick button does.
ThemedDialog {
    id: dialog
    objectName: "sportEventDetails"

    property SportHubModel hub: null
    readonly property var details: hub ? hub.details : ({})
    readonly property var entries: details.entries || []

    width: Math.min(640, (parent ? parent.width : 640) - 80)
    onOpened: Qt.callLater(focusFirst)
    function focusFirst() {
        if (entries.length > 0 && channelList.itemAtIndex(0)) {
            channelList.currentIndex = 0
            channelList.itemAtIndex(0).forceActiveFocus()
        } else if (!details.searching) {
            pickButton.forceActiveFocus()
        } else {
            channelList.forceActiveFocus()
        }
    }
    // The first option gets the focus once channels arrive while nothing in the dialog holds it.
    onEntriesChanged: if (opened && entries.length > 0 && !hasFocusInside())
                          Qt.callLater(focusFirst)
    function hasFocusInside() {
        const item = dialog.contentItem.Window.activeFocusItem
        return item && item !== dialog.contentItem && dialog.contentItem.contains(dialog.contentItem.mapFromItem(item, 0, 0))
    }

    Column {
        width: parent.width
        spacing: 14

        // Scoreboard.
        StyledText {
            width: parent.width
            text: (dialog.details.competition || "") + (dialog.details.when ? "  ·  " + dialog.details.when : "")
            textStyle: AppTextStyles.sized(AppTextStyles.caption, 13)
            color: dialog.details.inPlay ? "#E50914" : AppColors.textSecondary
        }
        Row {
            visible: dialog.details.twoSides === true
            width: parent.width
            StyledText {
                objectName: "sportDetailsHome"
                width: (parent.width - scoreBox.width) / 2
                horizontalAlignment: Text.AlignRight
                text: dialog.details.homeName || ""
                textStyle: AppTextStyles.sized(AppTextStyles.h3, 20)
                color: "#7EA6D8"
            }
            StyledText {
                id: scoreBox
                objectName: "sportDetailsScore"
                width: 120
                horizontalAlignment: Text.AlignHCenter
                text: dialog.details.showScores ? (dialog.details.homeScore + " - " + dialog.details.awayScore)
                                                : (dialog.details.inPlay || dialog.details.watchable === false ? AppTexts.l10n.sportsScoreHidden : "–")
                textStyle: AppTextStyles.sized(AppTextStyles.h2, dialog.details.showScores ? 28 : 14)
            }
            StyledText {
                objectName: "sportDetailsAway"
                width: (parent.width - scoreBox.width) / 2
                text: dialog.details.awayName || ""
                textStyle: AppTextStyles.sized(AppTextStyles.h3, 20)
                color: "#D8D2C6"
            }
        }
        StyledText {
            visible: dialog.details.twoSides !== true
            width: parent.width
            text: (dialog.details.sessionTitle || "") + (dialog.details.sessionDetail ? " · " + dialog.details.sessionDetail : "")
            textStyle: AppTextStyles.sized(AppTextStyles.h3, 20)
        }

        StyledText {
            text: dialog.details.whereToWatch || ""
            textStyle: AppTextStyles.sized(AppTextStyles.sectionTitle, 16)
        }
        StyledText {
            objectName: "sportDetailsHint"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.WordWrap
            text: dialog.details.hint || ""
            textStyle: AppTextStyles.bodyMedium
            color: AppColors.textSecondary
        }
        ListView {
            id: channelList
            width: parent.width
            height: Math.min(contentHeight, 280)
            clip: true
            interactive: contentHeight > height
            keyNavigationEnabled: true
            model: dialog.entries
            delegate: FocusableDialogOption {
                required property var modelData
                required property int index
                objectName: "sportChannelOption-" + index
                width: channelList.width
                focus: ListView.isCurrentItem
                tooltip: modelData.name
                Keys.onDownPressed: (event) => {
                    if (index === dialog.entries.length - 1)
                        pickButton.forceActiveFocus()
                    else
                        event.accepted = false
                }
                onTapped: {
                    const chosen = index
                    dialog.close()
                    dialog.hub.playEntry(chosen)
                }
                Row {
                    spacing: 12
                    width: parent.width
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: AppIcons.television
                        size: 22
                        color: AppColors.accent
                    }
                    Column {
                        width: parent.width - 22 - 24 - 24
                        StyledText {
                            width: parent.width
                            text: modelData.name
                            textStyle: AppTextStyles.sized(AppTextStyles.cardTitle, 15)
                        }
                        StyledText {
                            width: parent.width
                            maximumLineCount: 2
                            wrapMode: Text.WordWrap
                            text: modelData.reason
                            textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                            color: modelData.possible ? "#FFC107" : AppColors.textSecondary
                        }
                    }
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: AppIcons.play
                        size: 20
                    }
                }
            }
        }

        Flow {
            id: buttons
            width: parent.width
            spacing: 8
            // Left and Right walk the buttons; Up goes back to the channels.
            Keys.onPressed: (event) => {
                const item = buttons.Window.activeFocusItem
                if (event.key === Qt.Key_Left || event.key === Qt.Key_Right)
                    event.accepted = FocusMoves.moveFocusWithin(buttons, item, event.key === Qt.Key_Left ? FocusMoves.Left : FocusMoves.Right)
                else if (event.key === Qt.Key_Up && dialog.entries.length > 0) {
                    channelList.currentIndex = dialog.entries.length - 1
                    channelList.forceActiveFocus()
                    event.accepted = true
                }
            }
            ThemedButton {
                id: pickButton
                objectName: "sportPickChannel"
                variant: "outlined"
                text: dialog.details.pickLabel || ""
                onClicked: picker.open()
            }
            ThemedButton {
                objectName: "sportForgetPick"
                visible: dialog.details.hasPick === true
                variant: "text"
                text: AppTexts.l10n.sportsForgetPick
                onClicked: dialog.hub.forgetPick()
            }
            Repeater {
                model: dialog.details.follows || []
                delegate: ThemedButton {
                    required property var modelData
                    objectName: "sportFollow-" + modelData.side
                    variant: "outlined"
                    text: modelData.label
                    textColor: modelData.following ? "#FFC107" : AppColors.textPrimary
                    onClicked: dialog.hub.toggleFollow(modelData.side)
                }
            }
        }
    }

    SportsChannelPickerDialog {
        id: picker
        hub: dialog.hub
        backdropSource: dialog.backdropSource
    }
}
