import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// The version picker: a modal bottom sheet, at most 75 % of the window high, listing the versions of
// a title best first (quality, then language), the current one marked and the best one recommended.
// `pick(options, title, currentOption, headerLogoUrl)` opens it; `finished(option)` gives the chosen
// version's map, or null when the sheet was closed, cancelled or dismissed. The picker plays nothing.
T.Popup {
    id: sheet

    property string title: ""
    property string headerLogoUrl: ""
    property alias options: cards.options
    property alias currentOption: cards.currentOption
    property var chosen: null
    signal finished(var option)

    function pick(options, title, currentOption, headerLogoUrl) {
        sheet.options = options || []
        sheet.title = title || ""
        sheet.currentOption = currentOption || {}
        sheet.headerLogoUrl = headerLogoUrl || ""
        chosen = null
        open()
    }
    function choose(option) {
        chosen = option
        close()
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    padding: 0
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 800
    height: Math.min(body.implicitHeight, (parent ? parent.height : 800) * 0.75)
    closePolicy: T.Popup.CloseOnPressOutside
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }

    // The focus goes back where it was.
    property Item focusBefore: null
    onAboutToShow: {
        focusBefore = parent ? parent.Window.activeFocusItem : null
        slide.restart()
    }
    // The focus starts on the version playing now, else on the recommended one.
    onOpened: {
        list.currentIndex = cards.focusRow
        list.positionViewAtIndex(Math.max(0, cards.focusRow), ListView.Contain)
    }
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
        finished(chosen)
    }
    NumberAnimation {
        id: slide
        target: offset
        property: "y"
        from: sheet.parent ? sheet.parent.height : 800
        to: 0
        duration: AppMotion.duration(220)
        easing.type: Easing.OutCubic
    }

    SourcePickerModel { id: cards }

    background: Item {}
    contentItem: FocusScope {
        id: body
        objectName: "sourcePicker"
        focus: true
        implicitHeight: column.implicitHeight
        transform: Translate { id: offset }
        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Escape || event.key === Qt.Key_Back) && !event.isAutoRepeat) {
                event.accepted = true
                BackKeyRelease.takeReleaseOfCurrentKey()
                sheet.close()
            }
        }

        Rectangle {
            anchors.fill: parent
            color: AppColors.surface1
            radius: 24
            Rectangle { width: parent.width; height: 24; y: parent.height - 24; color: AppColors.surface1 }
        }
        // Made when the sheet opens, so it sees the keys held at that moment.
        Loader {
            active: sheet.visible
            sourceComponent: Component { HeldActivationKeyGuard {} }
        }

        Column {
            id: column
            width: Math.min(parent.width, 760)
            anchors.horizontalCenter: parent.horizontalCenter

            Item {
                id: handle
                width: parent.width
                height: 20
                Rectangle {
                    anchors.centerIn: parent
                    width: 40
                    height: 4
                    radius: 2
                    color: AppColors.withOpacity(AppColors.textSecondary, 0.3)
                }
            }
            Row {
                id: header
                x: 20
                width: parent.width - 40
                spacing: 14
                bottomPadding: 14
                HeaderBrandBadge {
                    id: brand
                    title: sheet.title
                    logoUrl: sheet.headerLogoUrl
                }
                Column {
                    width: parent.width - brand.width - closeButton.width - 28
                    spacing: 2
                    StyledText {
                        width: parent.width
                        text: AppTexts.l10n.sourcePickerTitle
                        textStyle: AppTextStyles.h3
                    }
                    StyledText {
                        width: parent.width
                        text: sheet.title
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 15, 600)
                        color: AppColors.textPrimary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    StyledText {
                        width: parent.width
                        text: AppTexts.l10n.sourcePickerHint
                        textStyle: AppTextStyles.bodyMedium
                        color: AppColors.textSecondary
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                    }
                    StyledText {
                        width: parent.width
                        text: AppTexts.l10n.sourcePickerSortNote
                        textStyle: AppTextStyles.caption
                        color: AppColors.textTertiary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                FocusableScaleWidget {
                    id: closeButton
                    objectName: "sourcePickerClose"
                    focusScale: 1.05
                    borderRadius: 10
                    tooltip: AppTexts.l10n.close
                    onTapped: sheet.close()
                    Rectangle {
                        width: 40
                        height: 40
                        radius: 10
                        color: Qt.rgba(1, 1, 1, 0.06)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.1)
                        AppIconGlyph { anchors.centerIn: parent; codePoint: AppIcons.close; size: 18; color: "white" }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: AppColors.border }

            ListView {
                id: list
                objectName: "sourcePickerList"
                x: 16
                width: parent.width - 32
                height: Math.min(contentHeight + 24, Math.max(120, sheet.maxListHeight))
                topMargin: 12
                bottomMargin: 12
                spacing: 8
                clip: true
                focus: true
                model: cards
                boundsBehavior: Flickable.StopAtBounds
                keyNavigationEnabled: true
                delegate: SourceCard {
                    required property int index
                    required property var option
                    required shownTitle
                    required sourceLabel
                    required category
                    required resolution
                    required resolutionColor
                    required languageTag
                    required current
                    required recommended
                    objectName: "sourceCard-" + index
                    width: ListView.view.width
                    position: index
                    focus: ListView.isCurrentItem
                    onActiveFocusChanged: if (activeFocus) list.currentIndex = index
                    onTapped: sheet.choose(option)
                }
            }
            ThemedButton {
                id: cancelButton
                objectName: "sourcePickerCancel"
                x: 16
                width: parent.width - 32
                variant: "outlined"
                text: AppTexts.l10n.cancel
                KeyNavigation.up: list
                onClicked: sheet.close()
            }
            Item { id: bottomSpace; width: 1; height: 12 }
        }
        KeyNavigation.down: cancelButton
    }
    // The list scrolls within what the rest of the sheet leaves of 75 % of the window.
    readonly property real maxListHeight: (parent ? parent.height : 800) * 0.75 - handle.height - header.height - 1
                                          - cancelButton.height - bottomSpace.height
}
