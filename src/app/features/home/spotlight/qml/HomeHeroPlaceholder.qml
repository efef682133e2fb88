import QtQuick
import Orvik

// The phone home's hero while there is no spotlight: a shimmering sketch of the banner while the home
// loads, or, when it has nothing to show, the films glyph with "No content available" and a hint to add
// a playlist. It has no action of its own.
Item {
    id: placeholder

    property bool loading: true

    implicitHeight: Responsive.heroBannerHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: loading ? "" : AppTexts.l10n.homeHeroNoContent

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.surface1 }
            GradientStop { position: 1; color: AppColors.background }
        }
    }

    SkeletonShimmer {
        objectName: "heroLoadingSketch"
        visible: placeholder.loading
        x: Responsive.safePadding
        width: parent.width - 2 * Responsive.safePadding
        height: sketch.height
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 38
        Column {
            id: sketch
            width: parent.width
            readonly property real titleWidth: Math.max(180, Math.min(440, placeholder.width * 0.68))
            readonly property real lineWidth: Math.max(220, Math.min(560, placeholder.width * 0.74))
            Rectangle { width: 92; height: 22; radius: 8; color: AppColors.surface2 }
            Item { width: 1; height: 18 }
            Rectangle { width: sketch.titleWidth; height: 34; radius: 8; color: AppColors.surface2 }
            Item { width: 1; height: 14 }
            Rectangle { width: sketch.lineWidth; height: 14; radius: 7; color: AppColors.surface2 }
            Item { width: 1; height: 8 }
            Rectangle { width: sketch.lineWidth * 0.72; height: 14; radius: 7; color: AppColors.surface2 }
            Item { width: 1; height: 22 }
            Row {
                spacing: 12
                Rectangle { width: 112; height: 42; radius: 8; color: AppColors.surface2 }
                Rectangle { width: 92; height: 42; radius: 8; color: AppColors.surface2 }
            }
        }
    }

    Column {
        objectName: "heroEmpty"
        visible: !placeholder.loading
        anchors.centerIn: parent
        width: parent.width - 2 * Responsive.safePadding
        spacing: 0
        AppIconGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: AppIcons.filmStrip
            size: 80
            color: AppColors.textTertiary
        }
        Item { width: 1; height: 16 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.homeHeroNoContent
            textStyle: AppTextStyles.pageTitle
            font.pixelSize: 22
        }
        Item { width: 1; height: 8 }
        StyledText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: AppTexts.l10n.homeHeroAddPlaylist
            textStyle: AppTextStyles.bodyMedium
            font.pixelSize: 14
            color: AppColors.textSecondary
        }
    }
}
