import QtQuick
import Orvik

// The active source: its name and type, a load-failure notice, Refresh (Retry after a failure), Edit
// and Delete, and its account, sync, counts and TMDB coverage.
Rectangle {
    id: panel
    objectName: "activeSourcePanel"

    property var source: ({})
    readonly property bool phone: Responsive.usesPhoneLayout
    signal refresh()
    signal edit()
    signal remove()

    height: (phone ? phoneColumn.implicitHeight : Math.max(actions.implicitHeight, details.implicitHeight)) + 40
    radius: phone ? 18 : 22
    color: AppColors.surface1
    border.width: 1
    border.color: AppColors.border

    Column {
        id: actions
        x: 20
        y: 20
        width: panel.phone ? panel.width - 40 : 260
        spacing: 12
        SourceFormButton {
            objectName: "activeRefresh"
            width: parent.width
            fillWidth: true
            text: panel.source.hasLoadError ? AppTexts.l10n.sourceRetry : AppTexts.l10n.sourceRefresh
            accentColor: "#7EA6D8"
            onActivated: panel.refresh()
        }
        SourceFormButton {
            objectName: "activeEdit"
            width: parent.width
            fillWidth: true
            text: AppTexts.l10n.sourceEdit
            iconCodePoint: AppIcons.pencilSimple
            accentColor: "#AAB2BC"
            onActivated: panel.edit()
        }
        SourceFormButton {
            objectName: "activeDelete"
            width: parent.width
            fillWidth: true
            text: AppTexts.l10n.sourceDelete
            iconCodePoint: AppIcons.trash
            accentColor: "#CF6679"
            onActivated: panel.remove()
        }
    }

    Column {
        id: details
        x: panel.phone ? 20 : actions.x + actions.width + 24
        y: panel.phone ? actions.y + actions.height + 16 : 20
        width: panel.phone ? panel.width - 40 : panel.width - x - 20
        spacing: panel.phone ? 12 : 8

        Row {
            spacing: 10
            width: parent.width
            Rectangle { width: 10; height: 10; radius: 5; color: panel.source.typeColor || "#7EA6D8"; anchors.verticalCenter: parent.verticalCenter }
            StyledText {
                objectName: "activeSourceName"
                text: panel.source.name || ""
                textStyle: AppTextStyles.cardTitle
                font.pixelSize: panel.phone ? 17 : 20
                font.weight: Font.Bold
                elide: Text.ElideRight
                width: Math.min(implicitWidth, details.width - 160)
                anchors.verticalCenter: parent.verticalCenter
            }
            TypeChip { text: panel.source.typeLabel || ""; tint: panel.source.typeColor || "#7EA6D8"; anchors.verticalCenter: parent.verticalCenter }
            TypeChip { text: AppTexts.l10n.sourceActivePill; tint: "#00D588"; bordered: true; anchors.verticalCenter: parent.verticalCenter }
        }
        LoadFailureNotice { width: parent.width; source: panel.source }
        Item { width: 1; height: 4 }
        SourceAccountRows { width: parent.width; source: panel.source; screensLabel: AppTexts.l10n.sourceAllowedScreens }
        SourceInfoRow {
            width: parent.width
            label: AppTexts.l10n.sourceCountsLabel
            value: panel.source.statsLoading ? AppTexts.l10n.sourceInfoLoading : (panel.source.counts || "")
            objectName: "activeSourceCounts"
        }
        Item {
            width: parent.width
            height: coverage.implicitHeight
            StyledText {
                text: AppTexts.l10n.sourceTmdbIntegration
                textStyle: AppTextStyles.caption
                color: AppColors.textSecondary
            }
            Column {
                id: coverage
                anchors.right: parent.right
                spacing: 2
                StyledText {
                    anchors.right: parent.right
                    text: panel.source.statsLoading ? AppTexts.l10n.sourceInfoLoading : (panel.source.moviesCoverage || "")
                    textStyle: AppTextStyles.bodySmall
                    font.weight: Font.DemiBold
                    color: panel.source.moviesCoverageColor || "#AAB2BC"
                }
                StyledText {
                    visible: !panel.source.statsLoading
                    anchors.right: parent.right
                    text: panel.source.seriesCoverage || ""
                    textStyle: AppTextStyles.bodySmall
                    font.weight: Font.DemiBold
                    color: panel.source.seriesCoverageColor || "#AAB2BC"
                }
            }
        }
    }
    Item { id: phoneColumn; implicitHeight: actions.implicitHeight + 16 + details.implicitHeight }
}
