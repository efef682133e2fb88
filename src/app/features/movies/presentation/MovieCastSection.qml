import QtQuick
import Orvik

// The cast block of the scrolling film page: "Cast" and a horizontal list of round photos with each
// person's name and character, in the sizes of the compact form (phones, and larger on tablets) or the
// wide one. Nothing in it takes the focus.
Item {
    id: section

    property string castText: ""
    property bool compact: true
    readonly property bool shown: cast.total > 0
    readonly property var metrics: cast.sectionMetrics(compact, Responsive.isNativeTablet, Responsive.safePadding)

    visible: shown
    implicitHeight: shown ? list.y + list.height : 0

    MovieCastModel {
        id: cast
        castText: section.castText
        logTag: "CastSection"
    }

    StyledText {
        id: heading
        objectName: "movieCastSectionHeading"
        x: section.metrics.inset
        y: section.metrics.topGap
        text: AppTexts.l10n.movieCast
        textStyle: AppTextStyles.tuned(AppTextStyles.h2, section.metrics.titleSize, 600)
        color: AppColors.textPrimary
    }

    ListView {
        id: list
        objectName: "movieCastSectionList"
        y: heading.y + heading.height + section.metrics.titleGap
        width: section.width
        height: section.metrics.listHeight
        orientation: ListView.Horizontal
        spacing: section.metrics.spacing
        leftMargin: section.metrics.inset
        rightMargin: section.metrics.inset
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        model: cast.entries
        delegate: Column {
            required property var modelData
            width: section.metrics.itemWidth
            spacing: 6
            CastAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                size: section.metrics.avatar
                glyphSize: section.metrics.placeholderSize
                shadowBlur: 5
                url: parent.modelData.avatarUrl
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: parent.modelData.name
                textStyle: AppTextStyles.tuned(AppTextStyles.label, section.metrics.nameSize, 600)
                wrapMode: Text.WordWrap
                maximumLineCount: section.metrics.nameLines
            }
            StyledText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: text.length > 0
                text: parent.modelData.character
                textStyle: AppTextStyles.sized(AppTextStyles.bodySmall, section.metrics.characterSize)
                color: AppColors.withOpacity(AppColors.textPrimary, 0.72)
                maximumLineCount: 1
            }
        }
    }
}
