import QtQuick
import Orvik

// The cast of the series page: an accented "Cast" heading over a row of actor cards. No cast, no space.
Column {
    id: section
    objectName: "seriesCastSection"

    // Records of `name`, `character` and `photoUrl`.
    property var cast: []

    visible: cast.length > 0
    spacing: 12

    Row {
        spacing: 10
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 4
            height: 20
            radius: 2
            gradient: Gradient {
                GradientStop { position: 0; color: AppColors.accent }
                GradientStop { position: 1; color: AppColors.accentDark }
            }
        }
        StyledText {
            text: AppTexts.l10n.movieCast
            textStyle: AppTextStyles.tuned(AppTextStyles.sectionTitle, 18, 700)
        }
    }
    ListView {
        objectName: "seriesCastList"
        width: section.width
        height: 138
        orientation: ListView.Horizontal
        spacing: 14
        clip: true
        cacheBuffer: 800
        boundsBehavior: Flickable.StopAtBounds
        model: section.cast
        delegate: SeriesActorCard {
            required property var modelData
            width: 84
            height: 138
            name: modelData.name
            character: modelData.character
            photoUrl: modelData.photoUrl
        }
    }
}
