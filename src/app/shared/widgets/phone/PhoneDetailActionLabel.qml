import QtQuick
import Orvik

// The label of a detail action: at the user's text size when its widest word fits the width, else
// shrunk just enough for that word to fit on one line, but never below the unscaled size; centred, at
// most two lines. `labelStyle` is its style at the unscaled size; `ambientScale` the user's text scale.
StyledText {
    id: label

    property var labelStyle: AppTextStyles.label
    property real ambientScale: Responsive.textScaleFactor
    readonly property real baseSize: labelStyle.font.pixelSize > 0 ? labelStyle.font.pixelSize : 14
    readonly property real widestPiece: {
        let widest = 0
        for (const piece of PhoneDetailRules.labelPieces(text))
            widest = Math.max(widest, pieceMetrics.advanceWidth(piece))
        return widest
    }
    readonly property real textFactor: PhoneDetailRules.labelScale(width, widestPiece, ambientScale)

    textStyle: AppTextStyles.sized(labelStyle, baseSize * textFactor)
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
    maximumLineCount: 2

    FontMetrics {
        id: pieceMetrics
        font: label.labelStyle.font
    }
}
