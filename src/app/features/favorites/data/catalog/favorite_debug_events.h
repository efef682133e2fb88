#pragma once

// The favourites repository's debug events: "[DBG][FAVORITES_REPO] <event> key=value ...", fields in
// the order given and "null" for an absent value, to the developer log and the diagnostics log.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace FavoriteDebugEvents {

using Fields = std::vector<std::pair<QString, QVariant>>;

QString line(const QString &event, const Fields &fields = {});
void log(const QString &event, const Fields &fields = {});
// The non-blank values joined by "|"; past `max`, the first `max` and "|+" the number left out.
QString list(const QStringList &values, int max = 8);
// An item id in a form that never shows a full address: its kind and the part that names the item.
QString itemIdForm(const QString &itemId);

} // namespace FavoriteDebugEvents
