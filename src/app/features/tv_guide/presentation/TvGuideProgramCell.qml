import QtQuick
import Orvik

// One programme of a remote-control guide row: its title, then its times, on a box whose colours tell
// whether it has the focus, airs now (with how far it ran), is past, or has a reminder (amber edge and a
// bell). The title slides along while the row scrolls under the programme's start.
Item {
    id: cell

    // The row model's cell: "index", "id", "title", "time", "x", "width", "onAir", "past", "progress",
    // "reminder".
    required property var cellData
    property bool focusedCell: false
    // A cell out of view lays out no new texts: those of the cells that a move brings into the built
    // hours are laid out as each comes into view, over the frames of the scroll, rather than all in the
    // move's. One that leaves the view keeps what it shows, so that it need not lay it out again.
    property bool showsTexts: true
    property real scrollX: 0
    // The row's cells, which know how far a title slides.
    property TvGuideRowCells rules: null
    // What the box lies on: its translucent shades are painted as the opaque colours they make there.
    property color under: TvGuideColors.background
    // Where the title and times are drawn: a layer over all the row's boxes, so that the renderer draws
    // the row's texts together rather than one box's texts between two boxes.
    required property Item labelLayer
    readonly property Item labels: labels
    readonly property color reminderColor: "#FFC107"
    readonly property bool onAir: cellData.onAir === true
    readonly property bool past: cellData.past === true
    readonly property bool reminder: cellData.reminder === true
    readonly property real leftInset: 8
    readonly property real rightInset: reminder ? 20 : 6
    // Nothing slides while the cell's start is in view, which spares most cells the call at every frame
    // of a scroll.
    readonly property real shift: rules && scrollX > cellData.x ? rules.stickyShift(scrollX, cellData.x, width, leftInset, rightInset) : 0
    // The programme (its id) and the state whose colours the box shows: a slot handed another programme
    // takes its colours at once, and so does a box whose row changes shade under it; only a programme's
    // own change of state fades.
    property double decorated: -1
    property string decoratedState: ""
    // The colours the box shows once a fade ends.
    property color fill
    property color edge

    function decorate() {
        const state = [focusedCell, cellData.onAir === true, cellData.past === true, cellData.reminder === true].join()
        // A fade still running follows the new shade to its end.
        box.fades = cellData.id === decorated && (state !== decoratedState || box.fading)
        decorated = cellData.id
        decoratedState = state
        // They read the cell's data itself: the properties bound to it may not have followed it yet.
        fill = TvGuideColors.cellFill(focusedCell, cellData.onAir === true, cellData.past === true, under)
        edge = TvGuideColors.cellEdge(focusedCell, cellData.onAir === true, cellData.reminder === true, under)
        box.color = fill
        box.border.color = edge
    }
    onCellDataChanged: decorate()
    onFocusedCellChanged: { decorate(); holdGlow() }
    onUnderChanged: decorate()
    Component.onCompleted: { decorate(); holdGlow() }

    x: cellData.x
    width: cellData.width

    // The guide's one shadow, which the focused cell takes under its box: built once, it moves from cell
    // to cell with the focus.
    property Item focusGlow: null
    function holdGlow() {
        if (!focusGlow)
            return
        if (focusedCell)
            focusGlow.parent = cell
        else if (focusGlow.parent === cell)
            focusGlow.parent = focusGlow.home
    }

    // The box at rest, flat and opaque but for the corners of its picture, or where they do not fit the
    // picture whole; the rectangle below draws it while it fades, and on a screen of several device pixels
    // to a pixel, where the picture would blur.
    readonly property bool pictured: Screen.devicePixelRatio === 1
    readonly property bool flat: pictured && width >= 2 * TvGuideBoxImage.border && height >= 2 * TvGuideBoxImage.border
    TvGuideBox {
        objectName: "tvGuideCellFlatBox"
        anchors.fill: parent
        visible: cell.flat && !box.fading
        fill: cell.fill
        edge: cell.edge
        edgeWidth: box.border.width
    }
    BorderImage {
        anchors.fill: parent
        visible: cell.pictured && !cell.flat && !box.fading
        source: cell.pictured && !cell.flat ? TvGuideBoxImage.source(cell.fill, cell.edge, box.border.width) : ""
        border { left: TvGuideBoxImage.border; right: TvGuideBoxImage.border; top: TvGuideBoxImage.border; bottom: TvGuideBoxImage.border }
    }

    Rectangle {
        id: box
        objectName: "tvGuideCellBox"
        anchors.fill: parent
        visible: fading || !cell.pictured
        radius: 8
        // Set by decorate(), which knows whether the change fades.
        property bool fades: false
        readonly property bool fading: fillFade.running || edgeFade.running
        border.width: cell.focusedCell ? 3
                    : cell.reminder ? (cell.onAir ? 1.6 : 1.2)
                    : cell.onAir ? 1 : 0.5
        Behavior on color { enabled: box.fades; ColorAnimation { id: fillFade; duration: 120 } }
        Behavior on border.color { enabled: box.fades; ColorAnimation { id: edgeFade; duration: 120 } }

        Item {
            id: labels
            parent: cell.labelLayer
            visible: cell.visible
            x: cell.x
            y: cell.y
            width: cell.width
            height: cell.height
            // The guide's many small texts are drawn from the glyph pictures of their size: a software
            // rasteriser fills their pixels far faster than those of scalable glyphs, which look the same here.
            Column {
                // What the box leaves the texts beside a title that slides along.
                readonly property real room: Math.max(0, cell.width - cell.shift - cell.leftInset - cell.rightInset)
                x: cell.leftInset + cell.shift
                // A text lays itself out again whenever it narrows: the column narrows with the slide only
                // once a text must be cut, and otherwise keeps the width of the box at rest.
                width: Math.max(title.implicitWidth, times.implicitWidth) > room
                       ? room : Math.max(0, cell.width - cell.leftInset - cell.rightInset)
                // A text given no width is drawn whole: once the title has slid out of its box, it would
                // lie over the next one.
                visible: width > 0
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: cell.onAir ? -3 : 0
                spacing: 2
                Text {
                    id: title
                    objectName: "tvGuideCellTitle"
                    renderType: Text.NativeRendering
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    lineHeight: 1.2
                    font.family: "Inter"
                    font.pixelSize: 12
                    font.weight: cell.focusedCell ? Font.Bold : Font.DemiBold
                    color: cell.past && !cell.focusedCell ? AppColors.textSecondary : AppColors.textPrimary
                }
                Text {
                    id: times
                    objectName: "tvGuideCellTimes"
                    renderType: Text.NativeRendering
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "Inter"
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: cell.onAir ? AppColors.accent : AppColors.textSecondary
                }
                Binding { target: title; property: "text"; value: cell.cellData.title; when: cell.showsTexts; restoreMode: Binding.RestoreNone }
                Binding { target: times; property: "text"; value: cell.cellData.time; when: cell.showsTexts; restoreMode: Binding.RestoreNone }
            }
        }
    }

    Rectangle {
        visible: cell.onAir
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 8; rightMargin: 8; bottomMargin: 4 }
        height: 3
        radius: 2
        color: TvGuideColors.blend(AppColors.border, box.color)
        Rectangle {
            width: parent.width * (cell.cellData.progress || 0)
            height: parent.height
            radius: 2
            color: AppColors.accent
        }
    }

    // Few cells carry a bell: the others do without the item.
    Loader {
        anchors { right: parent.right; top: parent.top; margins: 4 }
        active: cell.reminder
        sourceComponent: AppIconGlyph {
            objectName: "tvGuideBell"
            codePoint: AppIcons.bell
            active: true
            size: 12
            color: cell.focusedCell ? "white" : cell.reminderColor
        }
    }
}
