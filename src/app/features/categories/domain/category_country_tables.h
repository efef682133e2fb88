#pragma once

// The fixed tables behind the country keys of category names (all on upper-case text).
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace CategoryCountryTables {

struct DisplayName {
    QString french;
    QString english;
};

// Token → country, region or group key; a token with no key names none ("TV", "SD", ...). It wins over
// the two-letter codes ("AR" is Arabic here, not Argentina).
const QHash<QString, std::optional<QString>> &codes();
// ISO 3166-1 alpha-2, without "NU", "SD" and "TV".
const QSet<QString> &twoLetterCodes();
// English, French and native country names → key.
const QHash<QString, QString> &countryNames();
const QHash<QString, DisplayName> &displayNames();

} // namespace CategoryCountryTables
