#pragma once

// The rules of one card of the guide sources page: which of its actions are enabled (and so take the
// remote's focus, in this order), and which address its edit form stores — an address shown masked
// because it holds credentials is kept as stored when left as shown, and refused while it still holds
// part of the mask.
#include <QList>
#include <QString>

#include <optional>

enum class EpgSourceAction { moveUp, moveDown, refresh, edit, remove };

// None while the card is busy; edit only for a source entered by hand.
QList<EpgSourceAction> enabledEpgSourceActions(int index, int count, bool busy, bool autoManaged);
QString epgSourceActionName(EpgSourceAction action);

struct EpgSourceAddressField {
    static inline const QString kMask = QStringLiteral("\u2022\u2022\u2022");

    QString storedUrl;
    // What the field starts with: the display form when it differs from the stored address.
    QString shownUrl;
    bool masked = false;

    static EpgSourceAddressField forStored(const QString &storedUrl);
    // None when a masked address was edited but still holds the mask.
    std::optional<QString> addressToStore(const QString &typed) const;
};
