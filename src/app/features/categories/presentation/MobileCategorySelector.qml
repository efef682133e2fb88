import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvik

// The phone and tablet control that shows the current category (a pinned entry's glyph and label, the
// chosen group's shown name, or the "all" label with the content type's glyph) and opens the category
// sheet: as a bottom sheet, or as a side panel from the left on a tablet in landscape. Choosing closes
// the sheet first, then `categorySelected(id)` runs (undefined for all).
FocusableScaleWidget {
    id: selector

    property string selectedGroup: ""
    property var groups: []
    property string groupsStatus: "ready"
    property string allLabel: AppTexts.l10n.categoriesAll
    property string sheetAllLabel: allLabel
    property string contentType: ""
    property var pinnedEntries: []
    property Item dialogBackdrop: null
    readonly property var activePinned: {
        for (let i = 0; i < pinnedEntries.length; ++i) {
            if (selectedGroup.length > 0 && pinnedEntries[i].id === selectedGroup)
                return pinnedEntries[i]
        }
        return null
    }
    readonly property bool hasSelection: selectedGroup.length > 0
    readonly property bool themed: DeriroDedavorScope.active
    readonly property bool sheetOpen: popup.opened
    property real maxChipWidth: 320
    signal categorySelected(var id)
    signal reloadRequested()

    focusScale: 1.05
    showFocusGlow: false
    borderRadius: 14
    tooltip: chipLabel.text
    implicitWidth: chip.width
    implicitHeight: chip.height
    onTapped: popup.open()

    Rectangle {
        id: chip
        width: Math.min(row.implicitWidth + 24, selector.maxChipWidth)
        height: Math.max(40, row.implicitHeight + 16)
        radius: 14
        color: selector.activeFocus ? Qt.rgba(1, 1, 1, 0.14)
             : (selector.hasSelection ? (selector.themed ? AppColors.selectedNavBackground : AppColors.withOpacity(AppColors.accent, 0.16))
                                      : (selector.themed ? AppColors.surface2 : Qt.rgba(1, 1, 1, 0.055)))
        border.width: selector.activeFocus ? 1.6 : 1
        border.color: selector.activeFocus ? "white"
                    : (selector.hasSelection ? (selector.themed ? AppColors.border : AppColors.withOpacity(AppColors.accent, 0.38))
                                             : (selector.themed ? AppColors.border : Qt.rgba(1, 1, 1, 0.1)))
        Row {
            id: row
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            AppIconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: selector.activePinned ? selector.activePinned.icon
                         : (selector.hasSelection ? 0xE25A : CategoryLabels.contentTypeIcon(selector.contentType))
                size: 18
                color: selector.hasSelection || selector.activeFocus ? "white" : "#F4F1EA"
            }
            StyledText {
                id: chipLabel
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, selector.maxChipWidth - 48)
                text: selector.activePinned ? selector.activePinned.label
                    : (selector.hasSelection ? CategoryLabels.shown(selector.selectedGroup, "") : selector.allLabel)
                textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 600)
                color: selector.hasSelection || selector.activeFocus ? "white" : "#F4F1EA"
            }
        }
    }

    T.Popup {
        id: popup
        parent: T.Overlay.overlay
        readonly property bool sidePanel: PhoneDetailRules.leansLeft(Responsive.isNativeTablet, Responsive.isLandscape)
        modal: true
        focus: true
        padding: 0
        x: 0
        y: sidePanel ? 0 : (parent ? parent.height - height : 0)
        width: sidePanel ? 420 : (parent ? parent.width : 400)
        height: sidePanel ? (parent ? parent.height : 600) : Math.min(sheetLoader.implicitHeight, (parent ? parent.height : 800) * 0.75)
        closePolicy: T.Popup.CloseOnPressOutside
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }
        // The sheet slides in from its edge; its size is known only once its content is made.
        onAboutToShow: slide.restart()
        NumberAnimation {
            id: slide
            target: slideOffset
            property: popup.sidePanel ? "x" : "y"
            from: popup.sidePanel ? -popup.width : (popup.parent ? popup.parent.height : 800)
            to: 0
            duration: AppMotion.duration(220)
            easing.type: Easing.OutCubic
        }
        background: Item {}
        onClosed: if (selector.visible) selector.forceActiveFocus(Qt.OtherFocusReason)
        contentItem: Loader {
            id: sheetLoader
            active: popup.visible
            focus: true
            sourceComponent: sheetComponent
            transform: Translate { id: slideOffset }
        }
    }
    // The sheet stands in the themed scope when the selector does.
    Component {
        id: sheetComponent
        DeriroDedavorScope {
            marks: selector.themed
            implicitHeight: inner.implicitHeight
            CategoryBottomSheet {
                id: inner
                objectName: "categorySheet"
                anchors.fill: parent
                asSidePanel: popup.sidePanel
                maxHeight: (popup.parent ? popup.parent.height : 800) * 0.75
                selectedGroup: selector.selectedGroup
                groups: selector.groups
                groupsStatus: selector.groupsStatus
                contentType: selector.contentType
                pinnedEntries: selector.pinnedEntries
                allLabel: selector.sheetAllLabel
                dialogBackdrop: selector.dialogBackdrop
                onSelected: (id) => { popup.close(); selector.categorySelected(id) }
                onCloseRequested: popup.close()
                onOrderChanged: selector.reloadRequested()
            }
        }
    }
}
