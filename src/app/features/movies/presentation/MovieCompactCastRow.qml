import QtQuick
import Orvik

// The cast on the desktop film page: "Cast" and one row of round photos with names, the first 7 people
// and, when there are more, a "See all" tile that shows every one. The people take the focus (they do
// nothing when activated); Left and Right walk them; OK on the tile shows the rest and moves the focus
// onto the first person it revealed. Up and Down are left to the page.
FocusScope {
    id: row

    property string castText: ""
    // How far right the row may run past its own width before it scrolls.
    property real availableWidth: width
    readonly property bool shown: cast.total > 0
    readonly property var nameStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 600)
    readonly property real avatarSize: 50
    // Wide enough for a name of two words on two lines.
    readonly property real tileWidth: avatarSize + 40

    visible: shown
    implicitHeight: shown ? heading.height + 10 + list.height : 0

    function focusFirst() {
        if (!shown)
            return false
        list.currentIndex = 0
        list.forceActiveFocus()
        return true
    }

    // The tile goes with the list it stood in, so the focus is moved from here.
    function revealAll() {
        const revealed = list.count - 1
        cast.showAll = true
        Qt.callLater(() => {
            list.currentIndex = Math.min(revealed, list.count - 1)
            list.forceActiveFocus()
        })
    }

    MovieCastModel {
        id: cast
        castText: row.castText
        logTag: "MovieContentPanel"
        capped: true
    }

    MovieDetailSectionHeader {
        id: heading
        objectName: "movieCastHeading"
        text: AppTexts.l10n.movieCast
    }

    ListView {
        id: list
        objectName: "movieCastRow"
        y: heading.height + 10
        width: Math.max(row.width, row.availableWidth)
        height: row.avatarSize + 42
        orientation: ListView.Horizontal
        clip: false
        focus: true
        spacing: 14
        keyNavigationEnabled: true
        highlightMoveDuration: AppMotion.duration(180)
        boundsBehavior: Flickable.StopAtBounds
        // The people, then the tile when some are left out.
        model: cast.hasMore ? cast.entries.concat([{ "seeAll": true }]) : cast.entries
        delegate: Loader {
            required property var modelData
            required property int index
            focus: ListView.isCurrentItem
            sourceComponent: modelData.seeAll === true ? seeAllTile : person
        }

        Component {
            id: person
            FocusableScaleWidget {
                id: personTile
                // The Loader that holds it carries the list's data.
                readonly property var entry: parent ? parent.modelData : ({})
                objectName: "movieCast-" + (parent ? parent.index : -1)
                width: row.tileWidth
                height: column.height
                borderRadius: 8
                showFocusGlow: false
                focus: true
                tooltip: entry.name
                Column {
                    id: column
                    width: row.tileWidth
                    spacing: 4
                    CastAvatar {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: row.avatarSize
                        url: personTile.entry.avatarUrl
                    }
                    StyledText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: personTile.entry.name
                        textStyle: row.nameStyle
                        color: "white"
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                }
            }
        }
        Component {
            id: seeAllTile
            SeeAllCastTile {
                objectName: "movieCastSeeAll"
                avatarSize: row.avatarSize
                tileWidth: row.tileWidth
                nameStyle: row.nameStyle
                focus: true
                onActivated: row.revealAll()
            }
        }
    }
}
