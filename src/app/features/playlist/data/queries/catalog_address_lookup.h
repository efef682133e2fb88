#pragma once

// Finding the catalogue row of an item stored under an address: favourite and history ids hold
// addresses without the portal's login, the catalogue holds them with its login's mark, a caller may
// name one with the password. An exact match of the stored form first, else a row of the profile whose
// address ends alike and reads the same without its login.
#include "core/database/db_session.h"
#include "core/utils/credential_free_address.h"
#include "core/utils/source_login_address.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace CatalogAddressLookup {

template <typename Table>
std::optional<typename Table::RowType> rowByAddress(DbSession &session, qint64 profileId, const QString &address)
{
    if (auto exact = session.selectOne<Table>(QStringLiteral("WHERE profile_id = ? AND stream_url = ? LIMIT 1"),
                                              {profileId, SourceLoginAddress::withoutLogins(address)}))
        return exact;
    const QString tail = QUrl(address).path().section(u'/', -1);
    if (tail.isEmpty())
        return std::nullopt;
    const QString clean = CredentialFreeAddress::of(address);
    SqlParams params{profileId};
    const QString like = CatalogSql::containsLike(QStringLiteral("stream_url"), tail, params);
    for (auto &row : session.select<Table>(QStringLiteral("WHERE profile_id = ? AND") + like, params))
        if (CredentialFreeAddress::of(row.streamUrl) == clean)
            return std::move(row);
    return std::nullopt;
}

// The profile's rows of a table by their address without its login (the first row of an address
// wins): one read of the table for many lookups.
template <typename Table> QHash<QString, qint64> idsByCredentialFreeAddress(DbSession &session, qint64 profileId)
{
    QHash<QString, qint64> ids;
    for (const SqlRow &row : session.query(
             QStringLiteral("SELECT id, stream_url FROM %1 WHERE profile_id = ? ORDER BY id").arg(QLatin1String(Table::description().sqlName)),
             {profileId})) {
        const QString address = CredentialFreeAddress::of(row.at(1).toText());
        if (!ids.contains(address))
            ids.insert(address, row.at(0).integer());
    }
    return ids;
}

// Past this many addresses, one read of the table beats a search for each.
inline constexpr qsizetype kSearchedAddresses = 4;

// The profile's rows by the addresses of `addresses` that read as theirs without their login.
template <typename Table> QHash<QString, qint64> idsByAddressWithoutLogin(DbSession &session, qint64 profileId, const QStringList &addresses)
{
    QHash<QString, qint64> ids;
    if (addresses.size() <= kSearchedAddresses) {
        for (const QString &address : addresses)
            if (const auto match = rowByAddress<Table>(session, profileId, address))
                ids.insert(address, match->id);
        return ids;
    }
    const QHash<QString, qint64> byAddress = idsByCredentialFreeAddress<Table>(session, profileId);
    for (const QString &address : addresses)
        if (const auto match = byAddress.constFind(CredentialFreeAddress::of(address)); match != byAddress.constEnd())
            ids.insert(address, *match);
    return ids;
}

// The ids of the profile's rows whose address reads as one of `addresses` without its login.
template <typename Table> QList<qint64> idsWithoutLogin(DbSession &session, qint64 profileId, const QStringList &addresses)
{
    const QHash<QString, qint64> byAddress = idsByAddressWithoutLogin<Table>(session, profileId, addresses);
    QList<qint64> ids;
    for (const QString &address : addresses)
        if (const auto match = byAddress.constFind(address); match != byAddress.constEnd())
            ids.append(*match);
    return ids;
}

} // namespace CatalogAddressLookup
