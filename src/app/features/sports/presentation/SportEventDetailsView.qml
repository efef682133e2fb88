import QtQuick
import Orvik

// The details of one event: its scoreboard, where to watch it (the user's pick first, then the channels
// found, each one activation away from playback), the pick and forget buttons and a follow button for
// each side; for football, rugby and F1 the insights or the race weekend, in a second column beside
// the details or below them. Opened in a dialog or sheet, the first channel takes the focus (without
// one, the pick button does) and a channel plays once the host has closed; embedded as the split view's
// pane, nothing takes the focus, a channel plays at once and a watch button plays the first one.
// Right goes over to the insights' tabs, Left back.
FocusScope {
    id: view
    objectName: "sportEventDetailsView"

    property SportHubModel hub: null
    property bool embedded: false
    property real maxContentHeight: 620
    property Item backdropSource: null
    readonly property var details: hub ? hub.details : ({})
    readonly property var entries: details.entries || []
    readonly property string sheet: details.sheet || ""
    readonly property bool beside: sheet.length > 0 && details.beside === true && !embedded
    // The host closes when a channel is chosen; closing forgets the open event.
    signal closeRequested()

    implicitHeight: Math.max(mainScroll.height, sideScroll.visible ? sideScroll.height : 0)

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
    function hasFocusInside() {
        const item = view.Window.activeFocusItem
        return item && item !== view && view.contains(view.mapFromItem(item, 0, 0))
    }
    function focusInsights() {
        const strip = insightsLoader.item ? insightsLoader.item.tabStrip : null
        if (!view.beside || !strip || !strip.visible)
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
        target: view.Window.window
        function onActiveFocusItemChanged() {
            const item = view.Window.activeFocusItem
            // A focused button that a rebuild removed leaves the focus on the view: it goes to the first channel.
            if (item === view && !view.embedded)
                Qt.callLater(view.focusFirst)
            view.reveal(mainScroll, item)
            view.reveal(sideScroll, item)
        }
    }

    Row {
        width: parent.width
        spacing: 20

        Flickable {
            id: mainScroll
            width: view.beside ? 420 : parent.width
            height: Math.min(mainColumn.implicitHeight, view.maxContentHeight)
            contentWidth: width
            contentHeight: mainColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Keys.onRightPressed: (event) => event.accepted = view.focusInsights()

            Column {
                id: mainColumn
                width: mainScroll.width
                spacing: 14

                SportEventScoreboard {
                    objectName: "sportScoreboard"
                    width: parent.width
                    board: view.details.scoreboard || ({})
                }
                StyledText {
                    text: view.details.whereToWatch || ""
                    textStyle: AppTextStyles.sized(AppTextStyles.sectionTitle, 16)
                }
                StyledText {
                    objectName: "sportDetailsHint"
                    visible: text.length > 0
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: view.details.hint || ""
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
                    model: view.entries
                    delegate: FocusableDialogOption {
                        required property var modelData
                        required property int index
                        objectName: "sportChannelOption-" + index
                        width: channelList.width
                        focus: ListView.isCurrentItem
                        tooltip: modelData.name
                        Keys.onDownPressed: (event) => {
                            if (index === view.entries.length - 1)
                                pickButton.forceActiveFocus()
                            else
                                event.accepted = false
                        }
                        // Played before the dialog closes: closing forgets the open event and its channels.
                        onTapped: {
                            view.hub.playEntry(index)
                            if (!view.embedded)
                                view.closeRequested()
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
                        else if (event.key === Qt.Key_Up && view.entries.length > 0) {
                            channelList.currentIndex = view.entries.length - 1
                            channelList.forceActiveFocus()
                            event.accepted = true
                        } else if (event.key === Qt.Key_Down && watchButton.visible) {
                            watchButton.forceActiveFocus()
                            event.accepted = true
                        }
                    }
                    ThemedButton {
                        id: pickButton
                        objectName: "sportPickChannel"
                        variant: "outlined"
                        text: view.details.pickLabel || ""
                        onClicked: picker.open()
                    }
                    ThemedButton {
                        objectName: "sportForgetPick"
                        visible: view.details.hasPick === true
                        variant: "text"
                        text: AppTexts.l10n.sportsForgetPick
                        onClicked: view.hub.forgetPick()
                    }
                    Repeater {
                        model: view.details.follows || []
                        delegate: ThemedButton {
                            required property var modelData
                            objectName: "sportFollow-" + modelData.side
                            variant: "outlined"
                            text: modelData.label
                            textColor: modelData.following ? "#FFC107" : AppColors.textPrimary
                            onClicked: view.hub.toggleFollow(modelData.side)
                        }
                    }
                }

                PrimaryPlayButton {
                    id: watchButton
                    objectName: "sportWatchOn"
                    visible: view.embedded && view.entries.length > 0
                    width: parent.width
                    minimumHeight: 52
                    label: view.entries.length > 0 ? AppTexts.l10n.sportsWatchOn(view.entries[0].name) : ""
                    action: function() { view.hub.playEntry(0) }
                    Keys.onUpPressed: pickButton.forceActiveFocus()
                }

                Item {
                    id: belowSlot
                    width: parent.width
                    height: view.beside ? 0 : insightsLoader.height
                }
            }
        }

        Rectangle {
            visible: view.beside
            width: 1
            height: sideScroll.height
            color: AppColors.border
        }

        Flickable {
            id: sideScroll
            visible: view.beside
            width: parent.width - mainScroll.width - 41
            height: Math.min(Math.max(insightsLoader.height, mainScroll.height), view.maxContentHeight)
            contentWidth: width
            contentHeight: insightsLoader.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Keys.onLeftPressed: (event) => {
                view.focusFirst()
                event.accepted = true
            }
        }
    }

    // Moved between the second column and the end of the details with the placement.
    Loader {
        id: insightsLoader
        objectName: "sportEventInsights"
        parent: view.beside ? sideScroll.contentItem : belowSlot
        width: parent ? parent.width : 0
        height: item ? item.implicitHeight : 0
        active: view.sheet.length > 0
        sourceComponent: view.sheet === "weekend" ? weekendSheet : insightsPanel
    }
    Component {
        id: insightsPanel
        SportEventInsights { insights: view.details.insights || ({}) }
    }
    Component {
        id: weekendSheet
        SportF1WeekendSheet { sheet: view.details.weekend || ({}) }
    }

    SportsChannelPickerDialog {
        id: picker
        hub: view.hub
        backdropSource: view.backdropSource
    }
}
