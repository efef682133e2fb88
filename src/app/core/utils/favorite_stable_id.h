#pragma once

// The stable id of a favourite read from its catalogue row, so that a re-import of the source (new row
// ids) or a changed portal login (new stream addresses) still finds the same item. Stream addresses
// enter it without their credentials, because favourite ids are stored in clear and sent to the account.
#include <QString>

namespace FavoriteStableId {

struct CatalogFields {
    QString guideId;
    QString tmdbId;
    QString streamUrl;
    QString name;
};

// A channel: "tvg:" + guide id, else "url:" + address, else "name:" + name. A movie: "tmdb:" + TMDB
// id, else "url:" + address, else "name:". A series: "tmdb:", else "name:". Other types: none.
QString ofRow(const QString &itemType, const CatalogFields &fields);
// "url:" followed by the address without its credentials.
QString ofAddress(const QString &streamUrl);

} // namespace FavoriteStableId
