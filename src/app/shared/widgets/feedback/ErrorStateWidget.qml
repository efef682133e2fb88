import QtQuick
import Orvik

// What a list shows when it could not load: the error icon, "Error loading content", the message when
// there is one, and the retry button when `retryAction` is given (then the only focusable element).
StateViewFrame {
    id: view

    property string message: ""
    property var retryAction: null
    readonly property bool canRetry: typeof retryAction === "function"

    AppIconGlyph {
        anchors.horizontalCenter: parent.horizontalCenter
        codePoint: AppIcons.warningCircle
        size: view.desktop ? 64 : 48
        color: "#CF6679"
    }
    Item { width: 1; height: view.desktop ? 16 : 12 }
    StyledText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: AppTexts.l10n.errorLoadingContent
        textStyle: view.desktop ? AppTextStyles.h2 : AppTextStyles.cardTitle
        wrapMode: Text.WordWrap
    }
    Item { visible: view.message.length > 0; width: 1; height: view.desktop ? 8 : 6 }
    StyledText {
        visible: view.message.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.message
        textStyle: AppTextStyles.bodyMedium
        color: AppColors.textSecondary
        wrapMode: Text.WordWrap
    }
    Item { visible: view.canRetry; width: 1; height: view.desktop ? 24 : 16 }
    FocusableScaleWidget {
        objectName: "errorRetryButton"
        visible: view.canRetry
        anchors.horizontalCenter: parent.horizontalCenter
        focus: true
        focusScale: 1.05
        borderRadius: 10
        tooltip: AppTexts.l10n.retry
        onTapped: if (view.canRetry) view.retryAction()
        Rectangle {
            width: retryRow.implicitWidth + 40
            height: 44
            radius: 10
            color: DeriroDedavorScope.active ? "#31506D" : AppColors.accent
            Row {
                id: retryRow
                anchors.centerIn: parent
                spacing: 8
                AppIconGlyph { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xE036; size: 18; color: "white" }
                StyledText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: AppTexts.l10n.retry
                    textStyle: AppTextStyles.buttonSmall
                    color: "white"
                }
            }
        }
    }
}
