import QtQuick
import Orvik

// One channel of the remote-control guide: its logo and name in the column, then its programme cells
// placed on the day's axis and moved by the shared horizontal offset, over the guide's hour lines. The row
// builds only the cells its model hands it (those near the visible hours, and the focused one); where it
// has no programmes a box says so, or that the guide is still loading.
Item {
    id: row

    required property int index
    required property string name
    required property string logo
    required property string accessibleName
    required property string groupLine
    required property int versionCount
    required property bool focused
    required property int focusedProgram
    required property real gapX
    required property bool gapLoading
    // The rows' model, whose "cells" of this row the row shows.
    property var cellsSource: null
    property real columnWidth: 220
    property real scrollX: 0
    property real timelineWidth: 0
    // Where the cells' boxes, then their titles and times, are drawn: items over all the rows, at the
    // rows' origin and clipped to the hours beside the channel column.
    required property Item boxLayer
    required property Item labelLayer
    // The shadow that the focused cell takes.
    property Item focusGlow: null
    // What the row leaves on the layers shows while the row is in view and not waiting for reuse.
    readonly property bool inView: !pooled && ListView.view !== null
                                   && y + height > ListView.view.contentY && y < ListView.view.contentY + ListView.view.height
    property bool gridFocused: false
    // A larger logo in a frame.
    property bool prioritizeLogos: true
    property bool tvLayout: Responsive.isTV
    // What the row's boxes lie on.
    readonly property color shade: focused ? TvGuideColors.focusedRow : TvGuideColors.background

    // A tap on the channel or on a programme (by its index in the row), and a long press or right click on
    // a programme.
    signal channelTapped()
    signal programTapped(int programIndex)
    signal programHeld(int programIndex)

    // A row the list keeps aside for reuse holds on to its items but answers to no name, so that only
    // the rows shown are found by theirs.
    property bool pooled: false
    ListView.onPooled: pooled = true
    ListView.onReused: pooled = false
    function named(prefix) {
        return pooled ? "" : prefix + index
    }

    objectName: named("tvGuideRow-")
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName

    Item {
        id: timeline
        x: row.columnWidth
        width: parent.width - row.columnWidth
        height: parent.height

        // The rows lie on the guide's background and hour lines; the focused one is lighter.
        Rectangle {
            anchors.fill: parent
            visible: row.focused
            color: TvGuideColors.focusedRow
        }

        // A scroll hands the slots of the cells that leave the built hours to those that enter; a row
        // reused for another channel does the same with its cells. Out of sight, the row's cells wait.
        TvGuideRowCells {
            id: cellList
            source: row.cellsSource
            sourceRow: row.index
            scrollX: row.scrollX
            viewWidth: timeline.width
            active: row.inView
            focusedIndex: row.focusedProgram
        }

        // The cells sit on the day's axis; the strip as a whole follows the shared offset. It lies on the
        // list's layer of boxes, and their titles and times on the one over it, so that the renderer draws
        // the boxes of all rows together, then their texts.
        Item {
            objectName: row.named("tvGuideRowCells-")
            parent: row.boxLayer
            x: -row.scrollX
            y: row.y - row.boxLayer.y
            height: row.height
            visible: row.inView
            // The cells' own layer: they stack by programme, whichever slot shows them.
            Item {
                height: parent.height
                Repeater {
                    model: cellList
                    delegate: TvGuideProgramCell {
                        required property var cell
                        required property bool inView
                        required property bool atLeftEdge
                        required property bool holdsFocus
                        objectName: "tvGuideCell"
                        cellData: cell
                        rules: cellList
                        labelLayer: cellLabels
                        focusGlow: row.focusGlow
                        under: row.shade
                        focusedCell: holdsFocus && row.gridFocused
                        // Only the cell under the left edge follows the scroll, for its title to slide along.
                        scrollX: atLeftEdge ? cellList.scrollX : 0
                        // The cells built beyond the visible hours wait hidden: drawn, they would cost every
                        // frame as much as the shown ones. So do the slots left over.
                        visible: inView
                        showsTexts: inView
                        z: cell.index
                        y: 4
                        height: row.height - 8
                        TapHandler {
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onTapped: (point, button) => button === Qt.RightButton ? row.programHeld(cell.index) : row.programTapped(cell.index)
                            onLongPressed: row.programHeld(cell.index)
                        }
                    }
                }
            }
            Item {
                id: cellLabels
                parent: row.labelLayer
                x: -row.scrollX
                y: row.y - row.labelLayer.y
                height: row.height
                visible: row.inView
            }
            Rectangle {
                objectName: row.named("tvGuideRowGap-")
                visible: row.gapX >= 0
                x: row.gapX + 1
                y: 4
                width: Math.max(0, row.timelineWidth - row.gapX - 2)
                height: row.height - 8
                radius: 8
                color: TvGuideColors.blend(AppColors.withOpacity(AppColors.surface1, 0.5), row.shade)
                clip: true
                // Nothing slides while the box's start is in view.
                readonly property real shift: visible && row.scrollX > x ? cellList.stickyShift(row.scrollX, x, width, 12, 0) : 0
                Text {
                    objectName: row.named("tvGuideRowGapText-")
                    renderType: Text.NativeRendering
                    x: 12 + parent.shift
                    width: Math.max(0, parent.width - parent.shift - 12)
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: row.gapLoading ? AppTexts.l10n.guideLoadingTvGuide : AppTexts.l10n.guideNoProgram
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "Inter"
                    font.pixelSize: row.tvLayout ? 14 : 12
                    color: AppColors.textTertiary
                }
            }
        }
    }

    Item {
        id: channel
        width: row.columnWidth
        height: parent.height

        TapHandler { onTapped: row.channelTapped() }

        // The focused channel: a light accent behind it and a white edge on its left.
        Rectangle {
            anchors.fill: parent
            color: TvGuideColors.focusedChannel
            opacity: row.focused ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 140 } }
        }
        Rectangle {
            width: 3
            height: parent.height
            color: "white"
            opacity: row.focused ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 140 } }
        }

        // The logo's framed tile is a picture, as the programme boxes are, where it would not blur.
        BorderImage {
            anchors.fill: channelLogo
            visible: channelLogo.pictured
            source: visible ? TvGuideBoxImage.source(AppColors.surface2, AppColors.border, 1, channelLogo.radius) : ""
            readonly property int edge: TvGuideBoxImage.borderOf(channelLogo.radius)
            border { left: edge; right: edge; top: edge; bottom: edge }
        }
        LiveChannelLogo {
            id: channelLogo
            readonly property bool pictured: row.prioritizeLogos && Screen.devicePixelRatio === 1
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            size: row.prioritizeLogos ? 44 : 36
            radius: row.prioritizeLogos ? 10 : 8
            color: row.prioritizeLogos && !pictured ? AppColors.surface2 : "transparent"
            border.width: row.prioritizeLogos && !pictured ? 1 : 0
            border.color: AppColors.border
            source: row.logo
        }
        // The name, on two lines where one does not hold it, and under it the group (all channels shown)
        // or the number of versions of a merged row. Drawn from glyph pictures of their size, as the cells'
        // texts.
        Column {
            id: channelText
            readonly property bool hasSecondLine: row.groupLine.length > 0 || row.versionCount > 1
            readonly property int secondLineSize: row.tvLayout ? 12 : 10
            anchors { left: channelLogo.right; leftMargin: 8; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                objectName: row.named("tvGuideRowName-")
                renderType: Text.NativeRendering
                width: parent.width
                text: row.name
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                lineHeight: 1.2
                font.family: "Inter"
                font.pixelSize: row.tvLayout ? 15 : 12
                font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Row {
                objectName: row.named("tvGuideRowSecondLine-")
                visible: channelText.hasSecondLine
                width: parent.width
                spacing: 6
                Text {
                    objectName: row.named("tvGuideRowGroup-")
                    renderType: Text.NativeRendering
                    visible: row.groupLine.length > 0
                    width: Math.min(implicitWidth, parent.width)
                    text: row.groupLine
                    elide: Text.ElideRight
                    lineHeight: 1.2
                    font.family: "Inter"
                    font.pixelSize: channelText.secondLineSize
                    color: AppColors.textSecondary
                }
                Row {
                    visible: row.versionCount > 1
                    spacing: 2
                    AppIconGlyph {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: AppIcons.list
                        size: channelText.secondLineSize + 1
                        color: AppColors.textSecondary
                    }
                    Text {
                        objectName: row.named("tvGuideRowVersions-")
                        renderType: Text.NativeRendering
                        text: row.versionCount
                        font.family: "Inter"
                        font.pixelSize: channelText.secondLineSize
                        color: AppColors.textSecondary
                    }
                }
            }
        }
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: AppColors.border }
    }

    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 0.5; color: AppColors.border }
}
