import QtQuick
import Orvik

// The hero banner at the top of the phone and tablet home: the spotlight's title over its picture, a
// sweeping placeholder while the first spotlight is prepared, and "No content available" when there is
// nothing to show.
Item {
    id: banner

    property var presentation: ({})
    property bool loading: false
    property real bottomGap: 24
    readonly property bool hasCard: presentation && presentation.title ? true : false
    readonly property string imageUrl: hasCard ? (presentation.backdropUrl || "") : ""

    objectName: "homePhoneHero"
    height: visible ? Responsive.heroBannerHeight + bottomGap : 0

    Rectangle {
        width: parent.width
        height: Responsive.heroBannerHeight
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.surface1 }
            GradientStop { position: 1; color: AppColors.background }
        }
        Image {
            anchors.fill: parent
            visible: banner.imageUrl.length > 0 && status === Image.Ready
            source: banner.imageUrl.length > 0 ? ImageSources.cached(banner.imageUrl) : ""
            sourceSize.width: 800
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.35; color: "transparent" }
                GradientStop { position: 1; color: AppColors.background }
            }
        }
        ShimmerPlaceholder {
            anchors.fill: parent
            visible: !banner.hasCard && banner.loading
        }
        Column {
            visible: banner.hasCard
            x: Responsive.safePadding
            width: parent.width - 2 * Responsive.safePadding
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 38
            spacing: 10
            StyledText {
                width: parent.width
                text: banner.hasCard ? banner.presentation.title : ""
                textStyle: AppTextStyles.tuned(AppTextStyles.heroTitle, 28, 800)
                color: "white"
                maximumLineCount: 2
                wrapMode: Text.WordWrap
            }
            StyledText {
                width: parent.width
                visible: text.length > 0
                text: banner.hasCard && banner.presentation.description ? banner.presentation.description : ""
                textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 14)
                color: Qt.rgba(1, 1, 1, 0.8)
                maximumLineCount: 3
                wrapMode: Text.WordWrap
            }
        }
        Column {
            objectName: "homePhoneHeroEmpty"
            visible: !banner.hasCard && !banner.loading
            anchors.centerIn: parent
            width: parent.width - 2 * Responsive.safePadding
            spacing: 8
            AppIconGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: AppIcons.filmStrip
                size: 80
                color: AppColors.textTertiary
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: AppTexts.l10n.homeHeroNoContent
                textStyle: AppTextStyles.sized(AppTextStyles.pageTitle, 22)
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: AppTexts.l10n.homeHeroAddPlaylist
                textStyle: AppTextStyles.sized(AppTextStyles.bodyMedium, 14)
                color: AppColors.textSecondary
            }
        }
    }
}
