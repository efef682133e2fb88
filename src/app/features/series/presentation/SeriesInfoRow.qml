import QtQuick
import Orvik

// The series' creator, status and season count, each when known, in a row that wraps onto lines 12
// apart: centred with 16 between facts when compact, else from the start with 24. Without any it
// takes no space.
Flow {
    id: infoRow

    // Maps of `kind` ("creator", "status", "seasons"), `label` and `value`.
    property var items: []
    property bool compact: false
    readonly property real gap: compact ? 16 : 24
    // The facts' width on one line, to centre them.
    readonly property real lineWidth: {
        let total = 0
        for (let i = 0; i < facts.count; ++i)
            total += facts.itemAt(i) ? facts.itemAt(i).width : 0
        return total + infoRow.spacing * facts.count - gap
    }

    visible: items.length > 0
    height: visible ? implicitHeight : 0
    spacing: 12
    leftPadding: compact ? Math.max(0, (width - lineWidth) / 2) : 0

    Repeater {
        id: facts
        model: infoRow.items
        // Each fact carries the gap after it, so that the lines stay 12 apart.
        delegate: Item {
            required property var modelData
            width: fact.implicitWidth + infoRow.gap - infoRow.spacing
            height: fact.implicitHeight
            SeriesInfoItem {
                id: fact
                objectName: "seriesInfo-" + parent.modelData.kind
                glyph: parent.modelData.kind === "creator" ? AppIcons.user : parent.modelData.kind === "status" ? AppIcons.broadcast : AppIcons.stack
                label: parent.modelData.label
                value: parent.modelData.value
                compact: infoRow.compact
            }
        }
    }
}
