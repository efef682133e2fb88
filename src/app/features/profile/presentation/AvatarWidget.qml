import QtQuick
import QtQuick.Window
import Orvik

// A profile's avatar at any size: its preset's picture (or the preset's glyph on its colour when the
// picture is missing), or the first letter of the name on a colour that the name decides.
Rectangle {
    id: avatar

    property string avatarId
    property string name
    property real size: 120
    readonly property bool hasPreset: AvatarRules.hasPreset(avatarId)

    width: size
    height: size
    radius: AvatarRules.cornerRadius(size)
    color: hasPreset ? AvatarRules.presetColor(avatarId) : AvatarRules.colorForName(name)
    clip: true

    Image {
        id: picture
        anchors.fill: parent
        visible: avatar.hasPreset && status === Image.Ready
        source: avatar.hasPreset ? AvatarRules.presetImage(avatar.avatarId) : ""
        sourceSize.width: AvatarRules.decodeWidth(Screen.devicePixelRatio, avatar.size)
        fillMode: Image.PreserveAspectCrop
        smooth: true
        asynchronous: true
        Accessible.ignored: true
    }

    Text {
        anchors.centerIn: parent
        visible: avatar.hasPreset && picture.status !== Image.Ready
        text: AvatarRules.presetGlyph(avatar.avatarId)
        font.family: AppIcons.boldFamily
        font.pixelSize: avatar.size * 0.5
        color: AvatarRules.glyphColor(avatar.color)
        Accessible.ignored: true
    }

    Text {
        objectName: "avatar-letter"
        anchors.centerIn: parent
        visible: !avatar.hasPreset
        text: AvatarRules.letterFor(avatar.name)
        font.family: "Inter"
        font.pixelSize: avatar.size * 0.4
        font.weight: Font.Bold
        color: AppColors.textPrimary
        Accessible.ignored: true
    }
}
