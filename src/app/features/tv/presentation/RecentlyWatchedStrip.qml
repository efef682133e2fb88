import QtQuick
import Orvik

// The compact form's first list item: "Recently watched" over a row of tiles, one per channel watched
// last. A tile's focus selects its channel, its activation opens the player zapping through the strip.
// Left and Right walk the tiles, Down leaves for the rows, Up for what is above the list.
FocusScope {
    id: strip

    property LiveTvScreenModel model: null
    property var onMoveDown: null
    property var onMoveUp: null
    readonly property LiveChannelListModel channels: model ? model.recentChannels : null
    readonly property real sidePadding: 14

    function focusTile() {
        tiles.currentIndex = Math.max(0, Math.min(tiles.currentIndex, tiles.count - 1))
        tiles.forceActiveFocus(Qt.OtherFocusReason)
    }

    implicitHeight: column.implicitHeight + 12

    Column {
        id: column
        x: strip.sidePadding
        width: strip.width - 2 * strip.sidePadding
        spacing: 8
        StyledText {
            text: AppTexts.l10n.recentlyWatched
            textStyle: AppTextStyles.tuned(AppTextStyles.bodyMedium, 15, 700)
            color: AppColors.textPrimary
            maximumLineCount: 1
            elide: Text.ElideRight
            width: parent.width
        }
        ListView {
            id: tiles
            objectName: "recentlyWatchedTiles"
            width: parent.width
            height: 60 * 1.03 + 4
            orientation: ListView.Horizontal
            spacing: 8
            clip: false
            focus: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: strip.channels
            delegate: FocusableScaleWidget {
                id: tile
                required property int index
                required property double channelId
                required property string name
                required property string group
                required property string logo
                objectName: "recentChannelFocus-" + index
                y: 2
                width: 176
                height: 60
                focus: ListView.isCurrentItem
                focusScale: 1.03
                borderRadius: 8
                tooltip: name
                selected: strip.model && strip.model.preferredChannelId === channelId
                onFocusToggled: (hasFocus) => {
                    if (!hasFocus)
                        return
                    tiles.currentIndex = index
                    strip.model.recentFocused(index)
                }
                onTapped: strip.model.openRecent(index)
                keyHandler: (event, pressed) => {
                    if (!pressed)
                        return false
                    if (event.key === Qt.Key_Down && typeof strip.onMoveDown === "function") {
                        strip.onMoveDown()
                        return true
                    }
                    if (event.key === Qt.Key_Up && typeof strip.onMoveUp === "function") {
                        strip.onMoveUp()
                        return true
                    }
                    return false
                }
                Rectangle {
                    width: tile.width
                    height: tile.height
                    radius: 8
                    color: tile.selected ? AppColors.withOpacity(AppColors.accent, 0.18) : AppColors.surface1
                    border.width: 1
                    border.color: tile.selected ? AppColors.withOpacity(AppColors.accent, 0.6) : AppColors.border
                    LiveChannelLogo {
                        id: tileLogo
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        size: 38
                        source: tile.logo
                    }
                    StyledText {
                        anchors.left: tileLogo.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: strip.model ? strip.model.channelTitle(tile.group, tile.name) : tile.name
                        textStyle: AppTextStyles.bodySmall
                        color: AppColors.textPrimary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
