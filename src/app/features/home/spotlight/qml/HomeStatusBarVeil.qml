import QtQuick
import Orvik

// A band over the phone home's status bar that darkens as the page scrolls under it, so the system's
// icons stay readable over the hero. It takes no input.
Rectangle {
    property Flickable page: null

    enabled: false
    color: AppColors.background
    opacity: HeroBannerRules.statusBarVeilOpacity(page ? page.contentY - page.originY : 0)
}
