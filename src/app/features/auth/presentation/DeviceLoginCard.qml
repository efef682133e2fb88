import QtQuick
import Orvik

// Sign-in approved on a phone: the QR code of the verification address, the short code to type there,
// and how far the phone got. It takes no focus: the remote stays on the sign-in form.
Rectangle {
    id: card
    objectName: "device_login_card"

    property alias auth: controller.auth
    signal unavailable()

    implicitHeight: row.implicitHeight + 32
    radius: 16
    color: AppColors.withOpacity(AppColors.surface1, 0.72)
    border.color: AppColors.glassBorder
    activeFocusOnTab: false

    DeviceLoginCardController {
        id: controller
        onUnavailable: card.unavailable()
    }

    Row {
        id: row
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 16

        QrCodeSquare {
            width: 120
            height: 120
            text: controller.verifyUrl
            Accessible.name: controller.verifyUrl
        }

        Column {
            width: parent.width - 136
            spacing: 8

            StyledText {
                width: parent.width
                textFormat: Text.StyledText
                text: "<b>" + AppTexts.l10n.deviceLoginLead + "</b> " + AppTexts.l10n.deviceLoginBodyBeforeAddress
                      + controller.typedAddress.replace(/&/g, "&amp;").replace(/</g, "&lt;")
                      + AppTexts.l10n.deviceLoginBodyAfterAddress
                textStyle: AppTextStyles.bodyMedium
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
            }
            StyledText {
                text: controller.displayCode
                textStyle: AppTextStyles.h1
                font.letterSpacing: 6
            }
            Row {
                spacing: 8
                width: parent.width
                AppIconGlyph {
                    codePoint: controller.approved ? AppIcons.checkCircle : AppIcons.user
                    size: 18
                    anchors.verticalCenter: parent.verticalCenter
                }
                StyledText {
                    width: parent.width - 26
                    text: controller.statusText
                    textStyle: AppTextStyles.bodySmall
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
