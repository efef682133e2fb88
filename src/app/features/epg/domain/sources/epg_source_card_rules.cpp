/*
 * Decides which actions a source card offers and turns an address into its form field and back.
 * forStored fixes at load time whether the address is masked, and addressToStore relies on that
 * flag and on the shown text to tell an untouched field from an edited one.
 */
#include "features/epg/domain/sources/epg_source_card_rules.h"

#include "core/services/sensitive_data_redactor.h"

QList<EpgSourceAction> enabledEpgSourceActions(int index, int count, bool busy, bool autoManaged)
{
    if (busy || index < 0 || index >= count)
        return {};
    QList<EpgSourceAction> actions;
    if (index > 0)
        actions.append(EpgSourceAction::moveUp);
    if (index < count - 1)
        actions.append(EpgSourceAction::moveDown);
    actions.append(EpgSourceAction::refresh);
    if (!autoManaged)
        actions.append(EpgSourceAction::edit);
    actions.append(EpgSourceAction::remove);
    return actions;
}

QString epgSourceActionName(EpgSourceAction action)
{
    switch (action) {
    case EpgSourceAction::moveUp:
        return QStringLiteral("move_up");
    case EpgSourceAction::moveDown:
        return QStringLiteral("move_down");
    case EpgSourceAction::refresh:
        return QStringLiteral("refresh");
    case EpgSourceAction::edit:
        return QStringLiteral("edit");
    case EpgSourceAction::remove:
        return QStringLiteral("delete");
    }
    return {};
}

EpgSourceAddressField EpgSourceAddressField::forStored(const QString &storedUrl)
{
    EpgSourceAddressField field;
    field.storedUrl = storedUrl;
    const QString display = SensitiveDataRedactor::redactUrlForDisplay(storedUrl);
    // Compared with the trimmed address, so a display form that merely drops outer blanks does not
    // count as masked.
    field.masked = !storedUrl.isEmpty() && display != storedUrl.trimmed();
    field.shownUrl = field.masked ? display : storedUrl;
    return field;
}

std::optional<QString> EpgSourceAddressField::addressToStore(const QString &typed) const
{
    if (!masked)
        return typed;
    // Must come before the mask test: the untouched display form may hold the mask itself and
    // would be refused.
    if (typed.trimmed() == shownUrl)
        return storedUrl;
    if (typed.contains(kMask))
        return std::nullopt;
    return typed;
}
