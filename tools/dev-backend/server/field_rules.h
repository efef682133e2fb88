#pragma once

// Bounds on the texts that requests carry, as the player's own tables bound them. Refusals are the
// backend's rejected-field form (400 with a list of messages).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

namespace FieldRules {

// For free texts that no column of the player bounds more tightly (addresses, user agents, names of
// guide sources).
constexpr qsizetype kMaxTextLength = 2048;

// `text` when it is at most `maxLength` long; refused as "<key> must be shorter than or equal to N characters".
QString bounded(const QString &key, const QString &text, qsizetype maxLength = kMaxTextLength);
// An http or https address with a host, trimmed; anything else is refused as "<key> must be a URL address".
QString checkedAddress(const QString &key, const QString &text);

// The whole number of 0 or more at `key`; none for a missing or null value unless `required`. Anything
// else is refused as "<key> must be a non-negative integer".
QVariant nonNegativeInteger(const QJsonObject &body, const QString &key, bool required);

// The other ids an entry is known by on the devices of the account (`key`, absent or null for none),
// stored as one compact JSON array text: at most kMaxAliases texts, each bounded. Anything else is
// refused as "<key> must be a list of at most N strings".
constexpr qsizetype kMaxAliases = 16;
QString aliasesText(const QJsonObject &body, const QString &key);
// The stored array text back as JSON; an empty array for none.
QJsonArray aliasesOf(const QVariant &stored);
// The stored aliases with the pushed ones added after them, each once, the newest kept within kMaxAliases.
QString joinedAliases(const QVariant &stored, const QString &pushed);

} // namespace FieldRules
