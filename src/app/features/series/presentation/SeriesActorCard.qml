import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// One person of the cast: the photo in a circle (the person placeholder without one, or when it does not
// load), the name and the character below.
Item {
    id: card

    property string name: ""
    property string character: ""
    property string photoUrl: ""
    property real photoDiameter: 68
    property real placeholderIconSize: 28

    Rectangle {
        id: frame
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.photoDiameter
        height: width
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: AppColors.surface2 }
            GradientStop { position: 1; color: AppColors.background }
        }
        border.width: 1
        border.color: AppColors.withOpacity("white", 0.12)
        layer.enabled: true
        layer.effect: DropShadow { radius: 8; samples: 17; verticalOffset: 2; color: Qt.rgba(0, 0, 0, 0.35) }

        Item {
            id: circle
            anchors.fill: parent
            anchors.margins: 1
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle { width: circle.width; height: circle.height; radius: circle.width / 2 }
            }
            Image {
                id: photo
                objectName: "seriesActorPhoto"
                anchors.fill: parent
                source: card.photoUrl.length > 0 ? ImageSources.cached(card.photoUrl) : ""
                sourceSize.width: 120
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
        }
        Rectangle {
            objectName: "seriesActorPlaceholder"
            anchors.fill: circle
            radius: width / 2
            visible: photo.status !== Image.Ready
            color: AppColors.surface2
            AppIconGlyph {
                anchors.centerIn: parent
                codePoint: AppIcons.user
                size: card.placeholderIconSize
                color: AppColors.withOpacity(AppColors.textPrimary, 0.35)
            }
        }
    }
    Column {
        anchors.top: frame.bottom
        anchors.topMargin: 10
        width: card.width
        spacing: 2
        StyledText {
            width: parent.width
            text: card.name
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
        }
        StyledText {
            width: parent.width
            text: card.character
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textSecondary
            textStyle: AppTextStyles.tuned(AppTextStyles.label, 11, 400)
        }
    }
}
