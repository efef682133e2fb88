import QtQuick
import Orvik

// The title line of a phone catalogue's header: the tab's title in the large heading style taking the
// free width and, when given, a smaller trailing text on the same baseline.
Item {
    id: bar

    property string title: ""
    property string trailing: ""
    property real horizontalInset: 16

    implicitHeight: titleText.implicitHeight + 12 + 10

    StyledText {
        id: titleText
        objectName: "catalogTitle"
        x: bar.horizontalInset
        y: 12
        width: bar.width - 2 * bar.horizontalInset - (trailingText.visible ? trailingText.width + 12 : 0)
        text: bar.title
        textStyle: AppTextStyles.tuned(AppTextStyles.h1, 28, 700)
        lineHeight: 1.15
        color: AppColors.textPrimary
        maximumLineCount: 1
    }
    StyledText {
        id: trailingText
        visible: bar.trailing.length > 0
        x: titleText.x + titleText.width + 12
        width: Math.min(implicitWidth, (bar.width - 2 * bar.horizontalInset) / 2)
        anchors.baseline: titleText.baseline
        text: bar.trailing
        textStyle: AppTextStyles.tuned(AppTextStyles.label, 13, 400)
        color: AppColors.textSecondary
        maximumLineCount: 1
    }
}
