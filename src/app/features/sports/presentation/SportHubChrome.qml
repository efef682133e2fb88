import QtQuick
import Orvik

// The top of the Sport Hub: the title row (a back button on its own page, and on a phone an icon chip
// that hides scores) and the filter bar: the day switcher, the sport chips and, when wide, the
// no-spoilers chip on one wrapping line; when narrow, the day centred over chips that scroll sideways.
Column {
    id: chrome

    property SportHubModel hub: null
    property bool wideBar: true
    property bool standalone: false
    property var sports: []
    // Up from the filter bar: answers whether it was taken.
    property var upRequested: function() { return false }
    // The All chip of whichever bar is shown, and the sideways strip of the narrow one.
    property Item allChip: null
    readonly property alias chipStrip: chipStrip
    readonly property bool hideScores: hub ? hub.hideScores : false
    readonly property string sportFilter: hub ? hub.sportFilter : ""
    readonly property string dayLabel: hub ? hub.dayLabel : ""
    readonly property string dateLabel: hub ? hub.dateLabel : ""
    readonly property string warning: hub ? hub.warning : ""
    signal backRequested()

    spacing: 16

    Item {
        visible: !chrome.wideBar || chrome.standalone
        width: parent.width
        height: 56
        Row {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 8
            spacing: 10
            AppBackButton {
                objectName: "sportHubBack"
                visible: chrome.standalone
                anchors.verticalCenter: parent.verticalCenter
                action: function() { chrome.backRequested() }
            }
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: AppIcons.soccerBall
                size: 24
                color: AppColors.accent
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Sport Hub"
                textStyle: AppTextStyles.sized(AppTextStyles.h2, 24)
            }
        }
        SportHubChip {
            objectName: "sportHideScores"
            visible: !chrome.wideBar
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 8
            codePoint: chrome.hideScores ? AppIcons.eyeSlash : AppIcons.eye
            selected: chrome.hideScores
            hint: chrome.hideScores ? AppTexts.l10n.sportsShowScoresAction : AppTexts.l10n.sportsHideScoresAction
            onTapped: chrome.hub.toggleHideScores()
        }
    }

    // Up from the filter bar hands the focus to the main layout's navigation.
    Item {
        id: filters
        width: parent.width
        height: chrome.wideBar ? wideBar.height : narrowBar.height
        Keys.onUpPressed: (event) => event.accepted = chrome.upRequested()

        Component {
            id: daySwitcher
            Row {
                spacing: 8
                SportHubChip {
                    objectName: "sportDayPrevious"
                    codePoint: AppIcons.caretLeft
                    hint: AppTexts.l10n.sportsYesterday
                    onTapped: chrome.hub.shiftDay(-1)
                }
                Column {
                    width: Math.max(chrome.wideBar ? 112 : 150, dayText.implicitWidth, dateText.implicitWidth)
                    height: 40
                    StyledText {
                        id: dayText
                        objectName: "sportDayLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: dateText.visible ? 2 : 10
                        text: chrome.dayLabel
                        textStyle: AppTextStyles.sized(AppTextStyles.label, 14)
                        font.weight: Font.DemiBold
                    }
                    StyledText {
                        id: dateText
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: text.length > 0
                        y: 22
                        text: chrome.dateLabel
                        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
                        color: AppColors.textSecondary
                    }
                }
                SportHubChip {
                    objectName: "sportDayNext"
                    codePoint: AppIcons.caretRight
                    hint: AppTexts.l10n.sportsTomorrow
                    onTapped: chrome.hub.shiftDay(1)
                }
            }
        }
        Component {
            id: sportChips
            Row {
                spacing: 8
                SportHubChip {
                    id: allSportsChip
                    objectName: "sportChip-all"
                    label: AppTexts.l10n.sportsAllSports
                    selected: chrome.sportFilter.length === 0
                    onTapped: chrome.hub.selectSport("")
                    Component.onCompleted: chrome.allChip = allSportsChip
                }
                Repeater {
                    model: chrome.sports
                    delegate: SportHubChip {
                        required property var modelData
                        objectName: "sportChip-" + modelData.wire
                        label: modelData.label
                        codePoint: SportsIcons.ofWire(modelData.wire)
                        selected: chrome.sportFilter === modelData.wire
                        onTapped: chrome.hub.selectSport(modelData.wire)
                    }
                }
            }
        }

        Flow {
            id: wideBar
            visible: chrome.wideBar
            width: parent.width
            spacing: 8
            Loader {
                active: chrome.wideBar
                sourceComponent: daySwitcher
            }
            Item { width: 8; height: 40 }
            Loader {
                active: chrome.wideBar
                sourceComponent: sportChips
            }
            Item { width: 4; height: 40 }
            SportHubChip {
                objectName: "sportNoSpoilers"
                label: AppTexts.l10n.sportsNoSpoilers
                codePoint: AppIcons.eyeSlash
                selected: chrome.hideScores
                hint: chrome.hideScores ? AppTexts.l10n.sportsShowScoresAction : AppTexts.l10n.sportsHideScoresAction
                onTapped: chrome.hub.toggleHideScores()
            }
        }

        Column {
            id: narrowBar
            visible: !chrome.wideBar
            width: parent.width
            spacing: 10
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: !chrome.wideBar
                sourceComponent: daySwitcher
            }
            // The chips scroll sideways; the focused one is kept in view.
            Flickable {
                id: chipStrip
                width: parent.width
                height: 44
                contentWidth: chipLoader.width + 8
                contentHeight: height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.HorizontalFlick
                Loader {
                    id: chipLoader
                    y: 2
                    active: !chrome.wideBar
                    sourceComponent: sportChips
                }
            }
        }
    }

    StyledText {
        visible: text.length > 0
        width: parent.width
        text: chrome.warning
        textStyle: AppTextStyles.sized(AppTextStyles.caption, 12)
        color: "#FFC107"
    }
}
