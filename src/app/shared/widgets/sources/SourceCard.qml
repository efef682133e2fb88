import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// One version in the picker: its position (the play glyph on the version playing now), its title with
// the recommended, quality and language badges, its source and category lines, and the action pill.
// Select, Enter or a click chooses it.
FocusableScaleWidget {
    id: card

    property int position: 0
    property string shownTitle: ""
    property string sourceLabel: ""
    property string category: ""
    property string resolution: ""
    property color resolutionColor: "#6B7280"
    property string languageTag: ""
    property bool current: false
    property bool recommended: false
    // The TV form: the recommended card's hint line and the longer action texts.
    property bool tv: Responsive.isTV
    readonly property color amber: "#F59E0B"

    focusScale: 1.0
    showFocusBorder: false
    borderRadius: 14
    tooltip: shownTitle
    implicitWidth: 480
    implicitHeight: surface.height

    RectangularGlow {
        visible: card.activeFocus
        anchors.fill: surface
        anchors.topMargin: 8
        anchors.bottomMargin: -8
        glowRadius: 16
        cornerRadius: 14 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.16)
    }
    Rectangle {
        id: surface
        width: card.width
        height: content.implicitHeight + 24
        radius: 14
        color: card.activeFocus ? Qt.rgba(1, 1, 1, 0.06)
             : (card.current ? AppColors.withOpacity(AppColors.accent, 0.1) : AppColors.surface2)
        border.width: card.current ? 1.5 : 1
        border.color: card.current ? AppColors.withOpacity(AppColors.accent, 0.58) : AppColors.withOpacity(AppColors.border, 0.12)
        Behavior on color { ColorAnimation { duration: AppMotion.duration(180) } }

        Rectangle {
            anchors.fill: parent
            visible: card.activeFocus && AppTheme.showsFocusRing
            radius: 14
            color: "transparent"
            border.width: 3
            border.color: AppColors.focusBorder
        }

        Row {
            id: content
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12

            Rectangle {
                id: lead
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: 10
                color: card.current ? AppColors.withOpacity(AppColors.accent, 0.18) : AppColors.background
                border.width: 1
                border.color: card.current ? AppColors.withOpacity(AppColors.accent, 0.48) : AppColors.withOpacity(AppColors.border, 0.2)
                AppIconGlyph {
                    visible: card.current
                    anchors.centerIn: parent
                    codePoint: 0xE3D0
                    active: true
                    size: 16
                    color: AppColors.accent
                }
                StyledText {
                    visible: !card.current
                    anchors.centerIn: parent
                    text: card.position + 1
                    textStyle: AppTextStyles.tuned(AppTextStyles.label, 14, 700)
                    color: AppColors.textSecondary
                }
            }

            Column {
                id: texts
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - lead.width - pill.width - 2 * content.spacing
                spacing: 3

                Row {
                    width: parent.width
                    spacing: 8
                    StyledText {
                        id: titleText
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - badges.width - (badges.width > 0 ? 8 : 0))
                        text: card.shownTitle
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, card.current ? 700 : 600)
                        color: AppColors.textPrimary
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Row {
                        id: badges
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        SourceInfoBadge {
                            visible: card.recommended
                            label: AppTexts.l10n.sourceRecommended
                            tint: card.amber
                            glyph: 0xE46A
                        }
                        ResolutionBadge {
                            visible: card.resolution.length > 0
                            resolution: card.resolution
                            tint: card.resolutionColor
                            selected: card.current
                        }
                        SourceInfoBadge {
                            visible: card.languageTag.length > 0
                            label: card.languageTag
                            tint: "#94A3B8"
                            glyph: 0xE4A2
                        }
                    }
                }
                Row {
                    objectName: "bestMatchHint"
                    visible: card.tv && card.recommended
                    width: parent.width
                    spacing: 4
                    topPadding: 1
                    AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xE46A; active: true; size: 11; color: card.amber }
                    StyledText {
                        width: parent.width - 15
                        text: AppTexts.l10n.sourceBestMatchHint
                        textStyle: AppTextStyles.tuned(AppTextStyles.caption, 11, 500)
                        color: "#FBCB73"
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                InfoLine { glyph: 0xE288; text: card.sourceLabel; tint: AppColors.textSecondary }
                InfoLine { visible: card.category.length > 0; glyph: AppIcons.folderSimple; text: card.category; tint: AppColors.textTertiary }
            }

            Rectangle {
                id: pill
                anchors.verticalCenter: parent.verticalCenter
                width: pillRow.implicitWidth + 24
                height: pillRow.implicitHeight + 14
                radius: 8
                color: card.current ? AppColors.withOpacity(AppColors.accent, 0.16) : Qt.rgba(1, 1, 1, 0.94)
                border.width: 1
                border.color: card.current ? AppColors.withOpacity(AppColors.accent, 0.38) : Qt.rgba(1, 1, 1, 0.16)
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 4
                    readonly property color ink: card.current ? AppColors.accent : AppColors.surface1
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: card.current ? AppIcons.check : 0xE3D0
                        active: !card.current
                        size: 13
                        color: pillRow.ink
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.current ? (card.tv ? AppTexts.l10n.sourceCurrentTv : AppTexts.l10n.sourceCurrent)
                                           : (card.tv ? AppTexts.l10n.sourcePlayThisVersion : AppTexts.l10n.sourcePlay)
                        textStyle: AppTextStyles.tuned(AppTextStyles.label, 12, 600, 0.5)
                        color: pillRow.ink
                    }
                }
            }
        }
    }

    component InfoLine: Row {
        property int glyph: 0
        property string text: ""
        property color tint: AppColors.textSecondary
        width: texts.width
        spacing: 4
        AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: parent.glyph; size: 10; color: parent.tint }
        StyledText {
            width: parent.width - 14
            text: parent.text
            textStyle: AppTextStyles.tuned(AppTextStyles.caption, 11, 400)
            color: parent.tint
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
