/*
 * Builds one line of text from an event name and its fields and sends the same line to both logs.
 * log goes through line, which renders each value with fieldText; list and itemIdForm are helpers
 * that shorten a value before it is passed as a field. line writes values as they come, so an
 * address is reduced to its scheme only if the caller puts it through itemIdForm first.
 */
#include "features/favorites/data/catalog/favorite_debug_events.h"

#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/integer_text.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/favorites/data/favorite_item_ids.h"

#include <QUrl>

namespace FavoriteDebugEvents {

namespace {

QString fieldText(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QStringLiteral("null");
}

// Keeps the scheme alone, so host, path and query stay out of the text. An address that strict
// parsing refuses, or one without a scheme, gives "unknown".
QString schemeOf(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() ? url.scheme() : QStringLiteral("unknown");
}

} // namespace

QString line(const QString &event, const Fields &fields)
{
    QString text = QStringLiteral("[DBG][FAVORITES_REPO] ") + event;
    for (const auto &[key, value] : fields)
        text += u' ' + key + u'=' + fieldText(value);
    return text;
}

void log(const QString &event, const Fields &fields)
{
    const QString text = line(event, fields);
    DiagnosticsLogger::developerLog(QStringLiteral("FavoritesRepository"), text);
    diagnostics().debug(QStringLiteral("FavoritesRepository"), text);
}

QString list(const QStringList &values, int max)
{
    QStringList kept;
    for (const QString &value : values)
        if (!value.trimmed().isEmpty())
            kept.append(value);
    // The limit counts values after blanks are dropped: ten non-blank values with a max of 8 give
    // the first eight and "|+2".
    if (kept.size() <= max)
        return kept.join(u'|');
    return kept.mid(0, max).join(u'|') + QStringLiteral("|+") + QString::number(kept.size() - max);
}

QString itemIdForm(const QString &itemId)
{
    const QString id = itemId.trimmed();
    if (id.isEmpty())
        return QStringLiteral("empty");
    if (id.startsWith(u"tmdb:") || id.startsWith(u"name:"))
        return id;
    // The prefix comes off before the address is examined. A catalogue stream address is reduced
    // to its stream id; another https address becomes "url:https".
    if (id.startsWith(u"url:")) {
        const QString address = FavoriteItemIds::stripPrefix(id);
        if (const std::optional<QString> stream = CatalogV2Ids::catalogV2StreamIdFromUrl(address))
            return QStringLiteral("url_catalog_stream:") + *stream;
        return QStringLiteral("url:") + schemeOf(address);
    }
    if (const std::optional<QString> stream = CatalogV2Ids::catalogV2StreamIdFromUrl(id))
        return QStringLiteral("catalog_stream:") + *stream;
    if (id.startsWith(u"stream:") || id.startsWith(u"movie:"))
        return id;
    // Tested before the last fallback, so "42" reads "local_id:42" and not as a name.
    if (readIntegerText(id))
        return QStringLiteral("local_id:") + id;
    if (FavoriteItemIds::looksLikeUrl(id))
        return QStringLiteral("url:") + schemeOf(id);
    return QStringLiteral("raw_name:") + id;
}

} // namespace FavoriteDebugEvents
