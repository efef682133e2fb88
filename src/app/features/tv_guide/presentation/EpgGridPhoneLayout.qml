import QtQuick
import Orvik

// The grid guide on a phone or tablet: the app bar (search, refresh), the channel search, the time chips,
// the group chips, then the channels with their programme on air and the next one, 80 at a time and
// more as the list nears its end. From top to bottom the keys go bar, search, times, groups, list; in the
// list OK on a channel opens its schedule and its play button plays it.
FocusScope {
    id: layout
    objectName: "epgPhoneLayout"

    required property var grid
    readonly property EpgPhoneGuideModel phoneModel: phone
    signal backRequested()
    signal scheduleRequested(double channelId, string channelName)

    EpgPhoneGuideModel {
        id: phone
        group: layout.grid.group
    }

    // Where the focus was in the list, so that a new page of the list puts it back.
    property int listFocusIndex: 0
    property bool listFocused: false
    Connections {
        target: phone
        function onLoaded() { if (layout.listFocused) Qt.callLater(() => layout.focusList(layout.listFocusIndex)) }
    }

    function focusTimes() { layout.listFocused = false; times.focusSelected() }
    function focusGroups() {
        if (layout.grid.groups.length === 0) { layout.focusList(0); return }
        layout.listFocused = false
        groups.focusAt(Math.max(0, [""].concat(layout.grid.groups).indexOf(layout.grid.group)))
    }
    function focusAboveTimes() {
        layout.listFocused = false
        if (phone.searchVisible) search.forceActiveFocus()
        else searchToggle.forceActiveFocus()
    }
    function focusList(index) {
        if (list.count === 0) return
        const target = Math.max(0, Math.min(index, list.count - 1))
        layout.listFocusIndex = target
        layout.listFocused = true
        list.positionViewAtIndex(target, ListView.Contain)
        list.forceLayout()
        const entry = list.itemAtIndex(target)
        if (entry && entry.item) entry.item.forceActiveFocus()
    }
    function step(index, direction) {
        if (index + direction < 0) {
            if (layout.grid.groups.length > 0) layout.focusGroups()
            else layout.focusTimes()
            return
        }
        layout.focusList(index + direction)
    }
    function watch(channelId) { PlayerNavigator.openChannelById(channelId) }

    Rectangle { anchors.fill: parent; color: AppColors.background }

    Item {
        id: appBar
        width: parent.width
        height: 56
        FocusableScaleWidget {
            id: back
            objectName: "epgPhoneBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            borderRadius: 22
            tooltip: AppTexts.l10n.back
            onTapped: layout.backRequested()
            keyHandler: (event, pressed) => {
                if (!pressed) return false
                if (event.key === Qt.Key_Right) { searchToggle.forceActiveFocus(); return true }
                if (event.key === Qt.Key_Down) { layout.focusAboveTimes(); if (!phone.searchVisible) layout.focusTimes(); return true }
                return false
            }
            AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.arrowLeft; size: 22; color: AppColors.textPrimary }
        }
        StyledText {
            anchors { left: back.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: AppTexts.l10n.tvGuide
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
        Row {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            FocusableScaleWidget {
                id: searchToggle
                objectName: "epgPhoneSearchToggle"
                width: 44
                height: 44
                borderRadius: 22
                tooltip: phone.searchVisible ? AppTexts.l10n.guidePhoneCloseSearch : AppTexts.l10n.guidePhoneSearch
                onTapped: {
                    phone.toggleSearch()
                    if (phone.searchVisible) Qt.callLater(() => search.forceActiveFocus())
                }
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Left) { back.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Right) { refresh.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { if (phone.searchVisible) search.forceActiveFocus(); else layout.focusTimes(); return true }
                    return false
                }
                AppIconGlyph {
                    anchors.centerIn: parent
                    codePoint: phone.searchVisible ? AppIcons.close : AppIcons.magnifyingGlass
                    size: 22
                    color: AppColors.textPrimary
                }
            }
            FocusableScaleWidget {
                id: refresh
                objectName: "epgPhoneRefresh"
                width: 44
                height: 44
                borderRadius: 22
                tooltip: AppTexts.l10n.guideRefreshEpg
                onTapped: if (!layout.grid.refreshing) layout.grid.refresh()
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Left) { searchToggle.forceActiveFocus(); return true }
                    if (event.key === Qt.Key_Down) { if (phone.searchVisible) search.forceActiveFocus(); else layout.focusTimes(); return true }
                    return false
                }
                AppIconGlyph {
                    anchors.centerIn: parent
                    visible: !layout.grid.refreshing
                    codePoint: AppIcons.arrowClockwise
                    size: 22
                    color: AppColors.textPrimary
                }
                LoadingSpinner { anchors.centerIn: parent; size: 18; visible: layout.grid.refreshing }
            }
        }
    }

    Item {
        id: searchStrip
        anchors.top: appBar.bottom
        width: parent.width
        height: phone.searchVisible ? 60 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
        MobileCatalogSearchField {
            id: search
            objectName: "epgPhoneSearchField"
            anchors { left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12; verticalCenter: parent.verticalCenter }
            visible: phone.searchVisible
            hint: AppTexts.l10n.guidePhoneSearchHint
            onEdited: text => phone.searchText = text
            onCleared: { search.text = ""; phone.searchText = ""; search.forceActiveFocus() }
            Keys.onUpPressed: searchToggle.forceActiveFocus()
            Keys.onDownPressed: layout.focusTimes()
        }
    }

    MobileGuideTimeChips {
        id: times
        anchors.top: searchStrip.bottom
        width: parent.width
        choice: phone.timeChoice
        otherLabel: phone.otherTimeLabel
        onNowChosen: phone.chooseNow()
        onTonightChosen: phone.chooseTonight()
        onPickChosen: picker.open()
        onLeaveUp: layout.focusAboveTimes()
        onLeaveDown: layout.focusGroups()
    }

    // Group chips; nothing at all without groups.
    ListView {
        id: groups
        objectName: "epgPhoneGroups"
        anchors { top: times.bottom; left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12 }
        height: layout.grid.groups.length > 0 ? 48 : 0
        visible: layout.grid.groups.length > 0
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: [""].concat(layout.grid.groups)
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            width: chip.width
            height: groups.height
            EpgGridChip {
                id: chip
                objectName: "epgPhoneGroup-" + index
                anchors.verticalCenter: parent.verticalCenter
                compact: true
                label: index === 0 ? AppTexts.l10n.guideAllGroups : modelData
                selected: layout.grid.group === modelData
                onTapped: layout.grid.selectGroup(modelData)
                keyHandler: (event, pressed) => {
                    if (!pressed) return false
                    if (event.key === Qt.Key_Left && index > 0) { groups.focusAt(index - 1); return true }
                    if (event.key === Qt.Key_Right && index < groups.count - 1) { groups.focusAt(index + 1); return true }
                    if (event.key === Qt.Key_Up) { layout.focusTimes(); return true }
                    if (event.key === Qt.Key_Down) { layout.focusList(0); return true }
                    return event.key === Qt.Key_Left || event.key === Qt.Key_Right
                }
            }
        }
        function focusAt(i) {
            positionViewAtIndex(i, ListView.Contain)
            const item = itemAtIndex(i)
            if (item) item.children[0].forceActiveFocus()
        }
    }

    Item {
        id: area
        anchors { top: groups.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        SkeletonList {
            anchors.fill: parent
            visible: phone.status === "loading"
            count: 12
        }
        ErrorStateWidget {
            objectName: "epgPhoneError"
            anchors.fill: parent
            visible: phone.status === "error"
            message: AppTexts.l10n.guideUnavailable
            retryAction: () => phone.retry()
        }
        EmptyStateWidget {
            objectName: "epgPhoneEmpty"
            anchors.fill: parent
            visible: phone.status === "ready" && phone.items.length === 0
            icon: AppIcons.television
            title: AppTexts.l10n.guideNoChannels
            message: AppTexts.l10n.guideNoProgramForFilters
        }
        ListView {
            id: list
            objectName: "epgPhoneList"
            anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 10; bottomMargin: 16 }
            visible: phone.status === "ready"
            clip: true
            spacing: 8
            model: phone.items
            boundsBehavior: Flickable.StopAtBounds
            onContentYChanged: phone.listScrolled(contentHeight - height, contentY - originY)
            delegate: Loader {
                id: entry
                required property int index
                required property var modelData
                width: list.width
                sourceComponent: modelData.kind === "channel" ? channelRow
                               : modelData.kind === "fold" ? foldTile
                               : modelData.kind === "bare" ? bareRow : loadMore
                Component {
                    id: channelRow
                    MobileGuideChannelRow {
                        objectName: "epgPhoneRow-" + entry.modelData.channelId
                        width: entry.width
                        item: entry.modelData
                        onTapped: layout.scheduleRequested(entry.modelData.channelId, entry.modelData.name)
                        onWatchChosen: layout.watch(entry.modelData.channelId)
                        onStepped: direction => layout.step(entry.index, direction)
                    }
                }
                Component {
                    id: foldTile
                    MobileGuideFoldTile {
                        objectName: "epgPhoneFold"
                        width: entry.width
                        label: entry.modelData.label
                        unfolded: entry.modelData.unfolded
                        onTapped: phone.toggleFold()
                        onStepped: direction => layout.step(entry.index, direction)
                    }
                }
                Component {
                    id: bareRow
                    MobileGuideBareChannelRow {
                        objectName: "epgPhoneBare-" + entry.modelData.channelId
                        width: entry.width
                        item: entry.modelData
                        onTapped: layout.watch(entry.modelData.channelId)
                        onStepped: direction => layout.step(entry.index, direction)
                    }
                }
                Component {
                    id: loadMore
                    ThemedButton {
                        objectName: "epgPhoneLoadMore"
                        width: entry.width
                        variant: "outlined"
                        text: AppTexts.l10n.guidePhoneLoadMore
                        Keys.onUpPressed: layout.step(entry.index, -1)
                        onClicked: phone.loadMore()
                    }
                }
            }
        }
    }

    EpgPhoneTimePicker {
        id: picker
        hour: phone.pickerHour
        minute: phone.pickerMinute
        backdropSource: layout
        onPicked: (hour, minute) => phone.pickTime(hour, minute)
        onClosed: layout.focusTimes()
    }
}
