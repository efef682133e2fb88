import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The bell of the series the profile follows: a badge with the number of unseen news ("99+" from 100),
// and OK or a tap opens the news panel in a bottom sheet, on every layout. Without a profile it cannot
// be opened. `overlay` is the larger white form over the phone hero's artwork. A bell that hides while
// it holds the focus (its news all seen), or whose sheet closes while it is hidden (its bar gone with a
// narrower window), asks its place for a focus in sight with `focusHandOverWanted`.
FocusableScaleWidget {
    id: bell
    objectName: "newSeasonsBell"

    property bool overlay: false
    readonly property bool compactMode: Responsive.screenHeight < 760 || Responsive.screenWidth < 1280
    readonly property real side: overlay ? 48 : (compactMode ? 28 : 30)
    readonly property alias model: bellModel
    readonly property var panel: sheetLoader.item

    width: side
    height: side
    focusScale: 1.02
    borderRadius: side / 2
    tooltip: AppTexts.l10n.newSeasonsTooltip
    semanticValue: bellModel.badge
    enabled: bellModel.canOpen
    onTapped: if (bellModel.canOpen) sheetLoader.use().open()
    signal focusHandOverWanted()
    // The news may be counted seen before or after the sheet has closed.
    onVisibleChanged: if (!visible && activeFocus) focusHandOverWanted()

    NewSeasonsBellModel { id: bellModel }

    AppIconGlyph {
        id: glyph
        anchors.centerIn: parent
        codePoint: AppIcons.bell
        active: bellModel.count > 0
        size: bell.overlay ? 26 : bell.side * 0.72
        color: bell.overlay ? "white" : (bell.activeFocus ? AppColors.textPrimary : AppColors.textSecondary)
        layer.enabled: bell.overlay
        layer.effect: DropShadow { radius: 8; samples: 17; color: Qt.rgba(0, 0, 0, 0.6) }
    }
    Rectangle {
        objectName: "newSeasonsBadge"
        visible: bellModel.badge.length > 0
        x: bell.width - width * 0.75
        y: -height * 0.25
        height: 16
        width: Math.max(height, badgeText.implicitWidth + 8)
        radius: height / 2
        color: AppColors.accent
        StyledText {
            id: badgeText
            anchors.centerIn: parent
            text: bellModel.badge
            textStyle: AppTextStyles.tuned(AppTextStyles.caption, 10, 700)
            color: "white"
        }
    }

    // Built the first time it opens.
    FirstUseLoader {
        id: sheetLoader
        sourceComponent: ModalBottomSheet {
            id: sheet
            maxHeight: Math.max(360, Math.min(620, (parent ? parent.height : 800) * 0.72))
            onClosed: if (!bell.visible) bell.focusHandOverWanted()
            // Made while the sheet shows: a closed panel reads nothing.
            Loader {
                focus: true
                width: sheet.innerWidth
                active: sheet.visible
                sourceComponent: Component {
                    NewSeasonsPanel {
                        focus: true
                        width: sheet.innerWidth
                        maxHeight: sheet.maxHeight - 22
                        profileId: bellModel.profileId
                        // After the model's own signal has run its course: closing ends the panel and its model.
                        onCloseRequested: Qt.callLater(sheet.close)
                    }
                }
            }
        }
    }
}
