import QtQuick
import Orvik

// The eye button of a secret field: it shows what was typed, or hides it again.
FocusableScaleWidget {
    id: toggle

    property bool obscured: true
    property color tint: AppColors.textSecondary
    signal toggled()

    focusScale: 1.05
    borderRadius: 8
    tooltip: obscured ? AppTexts.l10n.obscuredTextShow : AppTexts.l10n.obscuredTextHide
    onTapped: toggled()

    Item {
        width: 36
        height: 36
        AppIconGlyph {
            anchors.centerIn: parent
            codePoint: toggle.obscured ? AppIcons.eye : AppIcons.eyeSlash
            size: 20
            color: toggle.tint
        }
    }
}
