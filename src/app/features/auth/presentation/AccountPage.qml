import QtQuick
import Orvik

// The frame of the account and first-launch screens: the dark page with its backdrop gradient, content
// centred under a width of 1920. The screens' own look lives in the Account* components beside it.
Rectangle {
    id: page

    default property alias content: body.data
    readonly property bool wide: width >= 1024

    color: AppColors.background

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: AppColors.withOpacity(AppColors.accentDark, 0.45) }
            GradientStop { position: 0.55; color: AppColors.withOpacity(AppColors.surface1, 0.2) }
            GradientStop { position: 1.0; color: AppColors.background }
        }
    }

    Item {
        id: body
        anchors.centerIn: parent
        width: Math.min(parent.width, 1920)
        height: parent.height
    }
}
