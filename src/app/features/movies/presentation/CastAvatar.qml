import QtQuick
import Qt5Compat.GraphicalEffects
import Orvik

// A cast member's round photo over a soft black shadow; without a photo, or while it fails, the person
// glyph on the raised surface.
Item {
    id: avatar

    property string url: ""
    property real size: 50
    property real glyphSize: size / 2
    property real shadowBlur: 6

    width: size
    height: size

    RectangularGlow {
        x: 0
        y: 2
        width: avatar.size
        height: avatar.size
        glowRadius: avatar.shadowBlur
        cornerRadius: avatar.size / 2 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.3)
    }
    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: AppColors.surface2
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: disc.width; height: disc.height; radius: disc.radius }
        }
        AppIconGlyph {
            objectName: "castPlaceholder"
            anchors.centerIn: parent
            visible: photo.status !== Image.Ready
            codePoint: AppIcons.user
            size: avatar.glyphSize
            color: AppColors.textTertiary
        }
        Image {
            id: photo
            objectName: "castPhoto"
            anchors.fill: parent
            visible: status === Image.Ready
            source: avatar.url.length > 0 ? ImageSources.cached(avatar.url) : ""
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            sourceSize: Qt.size(2 * avatar.size, 2 * avatar.size)
        }
    }
}
