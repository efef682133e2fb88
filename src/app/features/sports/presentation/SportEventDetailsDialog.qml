import QtQuick
import Orvik

// The details of one event: its scoreboard, where to watch it (the user's pick first, then the channels
// found, each one activation away from playback), the pick and forget buttons and a follow button for
// each side; for football, rugby and F1 the insights or the race weekend, in a second column beside
// the details or, on a phone, below them. The first channel takes the focus; without one, the pick
// button does. Right goes over to the insights' tabs, Left back.
ThemedDialog {
    id: dialog
    objectName: "sportEventDetails"

    property SportHubModel hub: null
    readonly property var details: hub ? hub.details : ({})
    readonly property var entries: details.entries || []
    readonly property string sheet: details.sheet || ""
    readonly property bool beside: sheet.length > 0 && details.beside === true
    readonly property real maxContentHeight: Math.min(620, (parent ? parent.height : 720) - 2 * (sheet.length > 0 ? 16 : 28) - 2 * padding)

    width: Math.min(sheet.length > 0 ? 940 : 640, (parent ? parent.width : 640) - 80)
    // Each opening starts on the first tab of the insights.
    onAboutToShow: if (insightsLoader.item) insightsLoader.item.selectedTab = ""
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
    function focusInsights() {
        const strip = insightsLoader.item ? insightsLoader.item.tabStrip : null
        if (!dialog.beside || !strip || !strip.visible)
            return false
        strip.focusSelected()
        return true
    }
    // Keeps the focused item of a scrolling column in view.
    function reveal(flickable, item) {
        if (!item || !flickable.contentItem.contains(flickable.contentItem.mapFromItem(item, 0, 0)))
            return
        const top = flickable.contentItem.mapFromItem(item, 0, 0).y
        if (top < flickable.contentY)
            flickable.contentY = Math.max(0, top - 12)
        else if (top + item.height > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(flickable.contentHeight - flickable.height, top + item.height - flickable.height + 12)
    }
    Connections {
        target: dialog.contentItem.Window.window
        function onActiveFocusItemChanged() {
            const item = dialog.contentItem.Window.activeFocusItem
            dialog.reveal(mainScroll, item)
            dialog.reveal(sideScroll, item)
        }
    }

    Row {
        width: parent.width
        spacing: 20

        Flickable {
            id: mainScroll
            width: dialog.beside ? 420 : parent.width
            height: Math.min(mainColumn.implicitHeight, dialog.maxContentHeight)
            contentWidth: width
            contentHeight: mainColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Keys.onRightPressed: (event) => event.accepted = dialog.focusInsights()

            Column {
                id: mainColumn
                width: mainScroll.width
                spacing: 14

                SportEventScoreboard {
                    objectName: "sportScoreboard"
                    width: parent.width
                    board: dialog.details.scoreboard || ({})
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
                        // Played before the dialog closes: closing forgets the open event and its channels.
                        onTapped: {
                            dialog.hub.playEntry(index)
                            dialog.close()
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

                Item {
                    id: belowSlot
                    width: parent.width
                    height: dialog.beside ? 0 : insightsLoader.height
                }
            }
        }

        Rectangle {
            visible: dialog.beside
            width: 1
            height: sideScroll.height
            color: AppColors.border
        }

        Flickable {
            id: sideScroll
            visible: dialog.beside
            width: parent.width - mainScroll.width - 41
            height: Math.min(Math.max(insightsLoader.height, mainScroll.height), dialog.maxContentHeight)
            contentWidth: width
            contentHeight: insightsLoader.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Keys.onLeftPressed: (event) => {
                dialog.focusFirst()
                event.accepted = true
            }
        }
    }

    // Moved between the second column and the end of the details with the placement.
    Loader {
        id: insightsLoader
        objectName: "sportEventInsights"
        parent: dialog.beside ? sideScroll.contentItem : belowSlot
        width: parent ? parent.width : 0
        height: item ? item.implicitHeight : 0
        active: dialog.sheet.length > 0
        sourceComponent: dialog.sheet === "weekend" ? weekendSheet : insightsPanel
    }
    Component {
        id: insightsPanel
        SportEventInsights { insights: dialog.details.insights || ({}) }
    }
    Component {
        id: weekendSheet
        SportF1WeekendSheet { sheet: dialog.details.weekend || ({}) }
    }

    SportsChannelPickerDialog {
        id: picker
        hub: dialog.hub
        backdropSource: dialog.backdropSource
    }
}
