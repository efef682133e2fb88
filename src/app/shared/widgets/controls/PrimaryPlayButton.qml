import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The main play button of the detail pages, as wide as its parent allows: the accent gradient (solid
// #31506D in the themed scope, white when `light`), or while loading a translucent button that cannot
// be activated and shows "Loading..." when it has no label of its own.
FocusableScaleWidget {
    id: button

    property string label: ""
    property int glyph: 0xE3D0
    property bool loading: false
    property bool compact: false
    property bool light: false
    property real fontSize: 0
    property real minimumHeight: 0
    property var action: null
    readonly property var metrics: SharedControlRules.playButtonMetrics(compact)
    readonly property bool themed: DeriroDedavorScope.active
    readonly property color ink: light && !loading ? "black" : "white"

    focusScale: 1.05
    borderRadius: 8
    tooltip: shownLabel.text
    implicitWidth: parent ? parent.width : 320
    implicitHeight: Math.max(minimumHeight, row.implicitHeight + 2 * metrics.vertical)
    onTapped: if (!loading && !holding && typeof action === "function") action()

    // A page that gives this button the focus as it opens holds it for a moment, so that a second press
    // meant for the card that opened the page (a double press, a bouncing remote) does not start playback.
    function holdWhileOpening() { openingHold.restart() }
    readonly property bool holding: openingHold.running
    Timer { id: openingHold; interval: 350 }

    RectangularGlow {
        visible: !button.loading
        x: 0
        y: button.compact ? 4 : 6
        width: face.width
        height: face.height
        glowRadius: button.compact ? 6 : 9
        cornerRadius: 8 + glowRadius
        color: Qt.rgba(0, 0, 0, button.light ? 0.26 : 0.36)
    }
    Rectangle {
        id: face
        width: button.width
        height: button.height
        radius: 8
        color: button.light ? Qt.rgba(1, 1, 1, 0.96) : (button.themed ? "#31506D" : AppColors.accent)
        border.width: button.light && !button.loading ? 1 : 0
        border.color: "white"
        gradient: button.loading ? loadingFill : (button.light || button.themed ? null : accentFill)
        Gradient {
            id: loadingFill
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.24) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.14) }
        }
        Gradient {
            id: accentFill
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppColors.accent }
            GradientStop { position: 1; color: AppColors.accentDark }
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: button.metrics.gap
            AppIconGlyph {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.glyph
                active: true
                size: button.metrics.glyph
                color: button.ink
            }
            StyledText {
                id: shownLabel
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, face.width - 2 * button.metrics.horizontal - icon.width - row.spacing)
                text: SharedControlRules.playButtonLabel(button.label, button.loading, AppTexts.l10n.loadingLabel)
                textStyle: AppTextStyles.tuned(AppTextStyles.buttonSmall, button.fontSize > 0 ? button.fontSize : button.metrics.font, 800)
                color: button.ink
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
        }
    }
}
