import QtQuick
import Orvik

// The e-mail field of the account forms: no longer than an address mail can carry.
AccountTextField {
    label: AppTexts.l10n.accountEmailLabel
    hint: AppTexts.l10n.accountEmailHint
    iconCodePoint: AppIcons.envelopeSimple
    input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
    input.maximumLength: TextFieldLimits.Email
    validator: text => AccountFormValidator.email(text)
}
