import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The settings home of phones and tablets: the title, the active profile, the progress of the
// categories still loading in the background, and one card per category under its two headings; a
// card opens the category's page.
FocusScope {
    id: list

    property real topInset: 24
    property real bottomInset: 0
    property string profileName: ""
    property bool signedIn: false
    signal categoryRequested(string id)

    readonly property var categories: { AppTexts.l10n; return SettingsCategories.categories(signedIn) }

    function rowAt(index) {
        const entry = index >= 0 && index < repeater.count ? repeater.itemAt(index) : null
        return entry ? entry.row : null
    }
    function focusContent() { const first = rowAt(0); if (first) first.forceActiveFocus() }
    function scrollToTop() { flick.contentY = 0 }

    SettingsLoadingStatus { id: loadingStatus }

    Flickable {
        id: flick
        objectName: "settings.mobile.categories"
        anchors.fill: parent
        // Ends above the bottom bar, so that the card the keys move to shows whole.
        anchors.bottomMargin: list.bottomInset
        contentHeight: column.implicitHeight + list.topInset + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            y: list.topInset
            width: Math.min(720, flick.width - 2 * Responsive.safePadding)
            x: (flick.width - width) / 2
            spacing: 8

            StyledText {
                text: AppTexts.l10n.settingsTitle
                color: AppColors.textPrimary
                font.pixelSize: 30
                font.weight: Font.Bold
            }
            SettingsProfileContext { profileName: list.profileName }
            Row {
                objectName: "settings.loadingStatus"
                visible: loadingStatus.shown
                spacing: 12
                DownloadProgressRing {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 22
                    progress: loadingStatus.progress
                }
                StyledText {
                    objectName: "settings.loadingStatus.text"
                    anchors.verticalCenter: parent.verticalCenter
                    text: loadingStatus.text
                    color: AppColors.textSecondary
                    font.pixelSize: 14
                }
                FocusableScaleWidget {
                    id: cancelLoading
                    objectName: "settings.loadingStatus.cancel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    borderRadius: 18
                    tooltip: AppTexts.l10n.settingsCancel
                    KeyNavigation.down: list.rowAt(0)
                    onTapped: loadingStatus.cancel()
                    AppIconGlyph {
                        anchors.centerIn: parent
                        codePoint: AppIcons.close
                        size: 20
                        color: AppColors.textSecondary
                    }
                }
            }

            Repeater {
                id: repeater
                model: list.categories
                Column {
                    id: entry
                    required property var modelData
                    required property int index
                    readonly property alias row: card
                    width: column.width
                    spacing: 8
                    StyledText {
                        visible: entry.index === 0 || entry.index === 5
                        topPadding: 12
                        text: entry.index === 0 ? AppTexts.l10n.settingsYourExperience : AppTexts.l10n.settingsProfileAndApp
                        color: AppColors.textSecondary
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    FocusableScaleWidget {
                        id: card
                        objectName: "settings.mobile.category." + entry.modelData.id
                        width: parent.width
                        height: cardRow.implicitHeight + 32
                        focusScale: 1.0
                        borderRadius: 12
                        focus: entry.index === 0
                        tooltip: entry.modelData.title + ", " + entry.modelData.subtitle
                        KeyNavigation.down: list.rowAt(entry.index + 1)
                        KeyNavigation.up: entry.index === 0 && loadingStatus.shown ? cancelLoading : list.rowAt(entry.index - 1)
                        onTapped: list.categoryRequested(entry.modelData.id)
                        onActiveFocusChanged: if (activeFocus) ScrollReveal.revealWhole(card, 200)
                        Rectangle {
                            width: card.width
                            height: card.height
                            radius: 12
                            color: "#111418"
                            border.width: 1
                            border.color: Qt.rgba(0xAA / 255, 0xB2 / 255, 0xBC / 255, 0.18)
                            Row {
                                id: cardRow
                                x: 16
                                y: 16
                                width: parent.width - 32
                                spacing: 14
                                AppIconGlyph { codePoint: entry.modelData.icon; size: 24; color: "#7EA6D8" }
                                Column {
                                    width: parent.width - 24 - 20 - 28
                                    spacing: 2
                                    StyledText {
                                        width: parent.width
                                        text: entry.modelData.title
                                        color: AppColors.textPrimary
                                        font.pixelSize: 16
                                        font.weight: Font.DemiBold
                                    }
                                    StyledText {
                                        width: parent.width
                                        text: entry.modelData.subtitle
                                        color: AppColors.textSecondary
                                        font.pixelSize: 13
                                        wrapMode: Text.WordWrap
                                    }
                                }
                                AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: AppIcons.caretRight; size: 20 }
                            }
                        }
                    }
                }
            }
        }
    }
}
