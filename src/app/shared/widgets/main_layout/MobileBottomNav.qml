import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// The floating glass pill of the phone and tablet layouts with the first five destinations. It slides
// away while a list is scrolled down and comes back as MobileBottomNavVisibility says; a scrim under it
// keeps it readable.
Item {
    id: bar

    property int currentIndex: 0
    property MobileBottomNavVisibility visibility: null
    property Item blurSource: null
    property real bottomInset: 0
    signal tapped(int index)

    readonly property var entries: [
        { codePoint: AppIcons.house, label: AppTexts.l10n.navHomeLabel, name: "bottomNavHome" },
        { codePoint: AppIcons.television, label: AppTexts.l10n.bottomNavTvLabel, name: "bottomNavTv" },
        { codePoint: AppIcons.filmStrip, label: AppTexts.l10n.navMoviesLabel, name: "bottomNavMovies" },
        { codePoint: AppIcons.monitorPlay, label: AppTexts.l10n.navSeriesLabel, name: "bottomNavSeries" },
        { codePoint: AppIcons.magnifyingGlass, label: AppTexts.l10n.bottomNavSearchLabel, name: "bottomNavSearch" }
    ]
    readonly property bool shown: !visibility || visibility.shown
    readonly property int duration: 260
    readonly property bool slotMarked: currentIndex >= 0 && currentIndex < entries.length

    anchors.fill: parent

    Rectangle {
        id: scrim
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bar.shown ? bar.bottomInset + 102 : (bar.bottomInset > 0 ? bar.bottomInset + 24 : 0)
        Behavior on height { NumberAnimation { duration: bar.duration; easing.type: Easing.OutCubic } }
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.withOpacity(AppColors.background, 0) }
            GradientStop { position: 0.62; color: AppColors.withOpacity(AppColors.background, 0.78) }
            GradientStop { position: 1; color: AppColors.withOpacity(AppColors.background, 0.94) }
        }
    }

    Item {
        id: pill
        objectName: "mobileBottomNav"
        width: Math.min(520, bar.width - 32)
        height: 62
        anchors.horizontalCenter: parent.horizontalCenter
        y: bar.height - bar.bottomInset - 6 - height + (bar.shown ? 0 : height + 6 + bar.bottomInset)
        Behavior on y { NumberAnimation { duration: bar.duration; easing.type: Easing.OutCubic } }

        // The page scrolls on under the pill: a press on it, even between two slots, is the pill's alone,
        // so no card or link beneath reacts. Only a handler's exclusive grab keeps a press from the tap
        // handlers beneath; an item that accepts it does not.
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds }

        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            sourceItem: bar.blurSource
            sourceRect: Qt.rect(pill.x, pill.y, pill.width, pill.height)
            visible: false
        }
        Item {
            id: glass
            anchors.fill: parent
            visible: false
            FastBlur { anchors.fill: parent; source: behind; radius: 48 }
        }
        Rectangle { id: shape; anchors.fill: parent; radius: 31; visible: false }
        OpacityMask { anchors.fill: parent; source: glass; maskSource: shape; visible: bar.blurSource !== null }

        Rectangle {
            anchors.fill: parent
            radius: 31
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.tint(AppColors.withOpacity(AppColors.surface2, 0.46), Qt.rgba(1, 1, 1, 0.07)) }
                GradientStop { position: 0.55; color: AppColors.withOpacity(AppColors.surface2, 0.46) }
            }
        }

        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: 4
            readonly property real slotWidth: width / bar.entries.length

            Rectangle {
                id: indicator
                width: inner.slotWidth
                height: inner.height
                radius: height / 2
                x: (bar.slotMarked ? bar.currentIndex : 0) * inner.slotWidth
                opacity: bar.slotMarked ? 1 : 0
                color: Qt.rgba(1, 1, 1, 0.13)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.08)
                Behavior on x { NumberAnimation { duration: 420; easing.type: Easing.Bezier; easing.bezierCurve: [0.3, 1.25, 0.5, 1.0, 1, 1] } }
                Behavior on opacity { NumberAnimation { duration: 420 } }
            }

            Row {
                anchors.fill: parent
                Repeater {
                    model: bar.entries
                    delegate: Item {
                        id: slot
                        required property var modelData
                        required property int index
                        readonly property bool selected: index === bar.currentIndex
                        objectName: modelData.name
                        width: inner.slotWidth
                        height: inner.height
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.checked: selected

                        Column {
                            anchors.centerIn: parent
                            spacing: 4
                            AppIconGlyph {
                                anchors.horizontalCenter: parent.horizontalCenter
                                codePoint: slot.modelData.codePoint
                                active: slot.selected
                                size: 24
                                color: slot.selected ? "white" : AppColors.textSecondary
                                scale: slot.selected ? 1.0 : 0.92
                                Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Math.min(implicitWidth, slot.width - 18)
                                text: slot.modelData.label
                                font.family: "Inter"
                                font.pixelSize: 11
                                font.weight: slot.selected ? Font.DemiBold : Font.Normal
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 8
                                lineHeight: 1.1
                                color: slot.selected ? "white" : AppColors.textSecondary
                                horizontalAlignment: Text.AlignHCenter
                                maximumLineCount: 1
                            }
                        }
                        TapHandler { onTapped: bar.tapped(slot.index) }
                    }
                }
            }
        }
    }
}
