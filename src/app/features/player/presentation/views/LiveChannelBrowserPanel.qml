import QtQuick
import Orvik

// The channel browser over a live channel: a panel at the left with the category and its channels,
// each with the programme on air, the one on screen marked; the highlighted channel's programme beside
// it. Up and Down move, Select plays, Left opens the categories, Right the details, Back steps back
// and finally closes.
FocusScope {
    id: panel
    objectName: "liveChannelBrowser"

    property var browser: null
    signal closed(bool selected)

    Connections {
        target: panel.browser
        function onCloseRequested(selected) { panel.closed(selected) }
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true
            if (!event.isAutoRepeat) {
                BackKeyRelease.takeReleaseOfCurrentKey()
                panel.browser.back()
            }
        } else if (event.key === Qt.Key_Left && panel.browser.view === "channels") {
            event.accepted = true
            panel.browser.showGroups()
        } else if (event.key === Qt.Key_Right && panel.browser.view === "channels") {
            event.accepted = true
            panel.browser.showDetails()
        } else if (event.key === Qt.Key_Right && panel.browser.view === "categories") {
            event.accepted = true
            panel.browser.back()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        TapHandler { onTapped: panel.browser.back() }
    }

    Rectangle {
        id: sheet
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: Math.min(460, parent.width * 0.45)
        color: AppColors.withOpacity(AppColors.background, 0.94)
        border.width: 1
        border.color: AppColors.glassBorder

        StyledText {
            id: heading
            objectName: "liveBrowserCategory"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 24
            textStyle: AppTextStyles.h2
            color: "white"
            text: panel.browser.view === "categories" ? AppTexts.l10n.categoryTitle : panel.browser.categoryLabel
        }

        ListView {
            id: channels
            objectName: "liveBrowserChannels"
            anchors.top: heading.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottomMargin: 16
            clip: true
            visible: panel.browser.view !== "categories"
            focus: panel.browser.view !== "categories"
            model: panel.browser.rows
            currentIndex: panel.browser.focusedRow
            highlightMoveDuration: 0
            preferredHighlightBegin: height / 2 - 36
            preferredHighlightEnd: height / 2 + 36
            highlightRangeMode: ListView.ApplyRange
            onCurrentIndexChanged: panel.browser.inspect(currentIndex)
            onContentYChanged: panel.browser.viewportMoved(indexAt(0, contentY))
            footer: Item {
                width: channels.width
                height: more.visible ? 64 : 0
                ThemedButton {
                    id: more
                    anchors.centerIn: parent
                    visible: panel.browser.moreVisible
                    variant: "outlined"
                    text: AppTexts.l10n.moreChannels
                    onClicked: panel.browser.more()
                }
            }
            delegate: FocusableDialogOption {
                objectName: "liveBrowserRow" + index
                width: channels.width
                focus: ListView.isCurrentItem
                onTapped: panel.browser.select(index)
                Row {
                    spacing: 14
                    Rectangle {
                        width: 48
                        height: 48
                        radius: 10
                        color: AppColors.surface2
                        Image {
                            anchors.fill: parent
                            anchors.margins: 5
                            source: model.logo
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: channels.width - 110
                        StyledText {
                            width: parent.width
                            textStyle: AppTextStyles.bodyLarge
                            color: model.onScreen ? AppColors.accent : AppColors.textPrimary
                            text: model.name
                        }
                        StyledText {
                            width: parent.width
                            textStyle: AppTextStyles.caption
                            color: AppColors.textTertiary
                            text: model.onScreen ? AppTexts.l10n.onScreen + "  ·  " + model.programme : model.programme
                        }
                    }
                }
            }
        }

        ListView {
            id: categories
            objectName: "liveBrowserCategories"
            anchors.fill: channels
            clip: true
            visible: panel.browser.view === "categories"
            focus: panel.browser.view === "categories"
            model: panel.browser.categories
            currentIndex: Math.max(0, panel.browser.currentCategoryIndex)
            delegate: FocusableDialogOption {
                objectName: "liveBrowserCategory" + index
                width: categories.width
                focus: ListView.isCurrentItem
                onTapped: panel.browser.chooseCategory(index)
                StyledText {
                    textStyle: AppTextStyles.bodyLarge
                    color: index === panel.browser.currentCategoryIndex ? AppColors.accent : AppColors.textPrimary
                    text: panel.browser.labelOf(modelData.id)
                }
            }
        }

        Column {
            anchors.centerIn: channels
            spacing: 12
            visible: panel.browser.view !== "categories" && channels.count === 0
            LoadingSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: panel.browser.loading
                size: 32
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textSecondary
                text: panel.browser.loading ? AppTexts.l10n.loadingEllipsis
                    : panel.browser.failed ? AppTexts.l10n.unableToLoadChannels : AppTexts.l10n.noChannelsAvailable
            }
            ThemedButton {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: panel.browser.failed
                text: AppTexts.l10n.retry
                onClicked: panel.browser.retry()
            }
        }
    }

    Rectangle {
        objectName: "liveBrowserSummary"
        anchors.left: sheet.right
        anchors.leftMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32
        width: Math.min(520, parent.width - sheet.width - 48)
        height: summary.implicitHeight + 32
        radius: 16
        visible: panel.browser.view !== "categories" && width > 120
        color: AppColors.withOpacity(AppColors.surface2, 0.9)
        border.width: 1
        border.color: AppColors.glassBorder
        Column {
            id: summary
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 6
            StyledText {
                width: parent.width
                textStyle: AppTextStyles.h3
                color: "white"
                text: panel.browser.detailsName
            }
            StyledText {
                width: parent.width
                textStyle: AppTextStyles.bodyMedium
                color: AppColors.textPrimary
                text: panel.browser.summaryTitle.length > 0 ? panel.browser.summaryTitle : AppTexts.l10n.noProgramAvailable
            }
            StyledText {
                visible: text.length > 0
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
                text: panel.browser.summaryTimes
            }
            StyledText {
                width: parent.width
                visible: text.length > 0
                textStyle: AppTextStyles.caption
                color: AppColors.textTertiary
                text: panel.browser.summaryNext
            }
            StyledText {
                width: parent.width
                visible: panel.browser.view === "details" && text.length > 0
                textStyle: AppTextStyles.bodySmall
                color: AppColors.textSecondary
                wrapMode: Text.WordWrap
                maximumLineCount: 6
                text: panel.browser.summaryDescription
            }
        }
    }
}
