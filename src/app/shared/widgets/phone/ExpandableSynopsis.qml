import QtQuick
import Orvik

// A synopsis of the phone detail pages cut to three lines; when it is longer, a tap anywhere on it
// (or Select) shows it whole, and again folds it, under the "More" / "Less" label.
FocusableScaleWidget {
    id: synopsis

    property string text: ""
    property bool expanded: false
    readonly property bool overflows: measure.lineCount > 3

    focusScale: 1.0
    borderRadius: 8
    activeFocusOnTab: overflows
    tooltip: overflows ? (expanded ? AppTexts.l10n.synopsisLessLabel : AppTexts.l10n.synopsisMoreLabel) : ""
    implicitHeight: column.implicitHeight
    onTapped: if (overflows) expanded = !expanded

    // The whole text at the same width, to know whether it exceeds three lines.
    StyledText {
        id: measure
        visible: false
        width: synopsis.width
        text: synopsis.text
        textStyle: body.textStyle
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    Column {
        id: column
        width: synopsis.width
        spacing: 4
        Item {
            width: parent.width
            height: body.implicitHeight
            clip: true
            Behavior on height { NumberAnimation { duration: AppMotion.duration(200); easing.type: Easing.OutCubic } }
            StyledText {
                id: body
                width: parent.width
                text: synopsis.text
                textStyle: AppTextStyles.tuned(DeriroDedavorText.bodyMedium, 14, 400)
                lineHeight: 1.45
                color: AppColors.withOpacity("#F4F1EA", 0.9)
                wrapMode: Text.WordWrap
                maximumLineCount: synopsis.expanded ? 100000 : 3
            }
        }
        StyledText {
            objectName: "synopsisToggle"
            visible: synopsis.overflows
            text: synopsis.expanded ? AppTexts.l10n.synopsisLessLabel : AppTexts.l10n.synopsisMoreLabel
            textStyle: AppTextStyles.tuned(DeriroDedavorText.label, 13, 600)
            color: "#7EA6D8"
        }
    }
}
