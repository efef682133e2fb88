import QtQuick
import Orvik

// The back button of the pushed account screens.
FocusableScaleWidget {
    id: button

    signal back()

    width: 48
    height: 48
    focusScale: 1.02
    borderRadius: 24
    tooltip: AppTexts.l10n.tutorialBack
    onTapped: back()

    AppIconGlyph {
        anchors.centerIn: parent
        codePoint: AppIcons.arrowLeft
        size: 24
        color: AppColors.textPrimary
    }
}
