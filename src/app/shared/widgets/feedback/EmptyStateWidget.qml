import QtQuick
import Orvik

// What a list shows when it has nothing: its icon, title and hint, centred; no action.
StateViewFrame {
    id: view

    property int icon: AppIcons.folderSimple
    property string title: ""
    property string message: ""

    AppIconGlyph {
        anchors.horizontalCenter: parent.horizontalCenter
        codePoint: view.icon
        size: view.desktop ? 120 : 80
        color: DeriroDedavorScope.active ? AppColors.textTertiary : AppColors.textSecondary
    }
    Item { width: 1; height: view.desktop ? 24 : 16 }
    StyledText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.title
        textStyle: view.desktop ? AppTextStyles.h2 : AppTextStyles.cardTitle
        wrapMode: Text.WordWrap
    }
    Item { width: 1; height: view.desktop ? 8 : 6 }
    StyledText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: view.message
        textStyle: view.desktop ? AppTextStyles.bodyMedium : AppTextStyles.tuned(AppTextStyles.bodyMedium, 13, 400)
        color: AppColors.textSecondary
        wrapMode: Text.WordWrap
    }
}
