/*
 * Builds the keys under which guide pages are shared, and the providers that load a page for a
 * key. A key joins the query, the request made from the container's current state and several
 * revision counters into one identity text. Equality rests on that text alone, so anything that
 * alters a page's content has to show up in it, or a reader is handed the page held for the old
 * state. Both kinds of page go through the same key template and differ in how their query is
 * written out.
 */
#include "features/tv_guide/providers/guide_page_holders.h"

#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/value_holder.h"
#include "features/categories/domain/merged_categories.h"
#include "features/epg/providers/epg_refresh_dependencies.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"
#include "features/playlist/data/playlist_rows_revision.h"
#include "features/tv_guide/providers/guide_window_load.h"

#include <algorithm>

namespace {

constexpr std::chrono::seconds kPageKeptFor{60};
// Control characters are used because group names may well hold commas or spaces. Two different
// ones keep the items of a list apart from the parts of the key.
const QChar kSeparator(0x1F);
const QChar kListSeparator(0x1E);

QString optionalText(const std::optional<QString> &text)
{
    // The prefix tells a missing text from an empty one: no group gives "-", an empty group "+",
    // and a group named "-" gives "+-".
    return text ? QStringLiteral("+") + *text : QStringLiteral("-");
}

QString instant(const std::optional<QDateTime> &time)
{
    // The time spec is part of the text, so the same instant in UTC and in local time makes two
    // keys. An invalid time reads like none.
    return time && time->isValid() ? QStringLiteral("%1@%2").arg(time->toMSecsSinceEpoch()).arg(int(time->timeSpec())) : QStringLiteral("-");
}

// The clock is unused here; it is taken so that the key template can call both overloads alike.
QStringList queryParts(const EpgViewportQuery &query, const Clock &)
{
    return {query.date.date().toString(Qt::ISODate), optionalText(query.group), instant(query.windowStart),
            QString::number(query.windowHours), QString::number(query.channelOffset), QString::number(query.channelLimit)};
}

// A page of now holds what was on air as it was read: it stands for that minute only.
QStringList queryParts(const EpgMobileGuideQuery &query, const Clock &clock)
{
    // Whole minutes by integer division: 120000 to 179999 ms all give 2, so reads within that
    // minute share a page.
    const QString at = query.at ? instant(query.at) : QStringLiteral("now@%1").arg(clock.nowMs() / 60000);
    return {optionalText(query.group), query.search, QString::number(query.channelLimit), at};
}

QStringList requestParts(const GuideChannelPageRequest &request)
{
    QStringList hidden(request.hiddenGroups.begin(), request.hiddenGroups.end());
    // Equal sets may iterate in different orders; without the sort they could give different keys.
    std::sort(hidden.begin(), hidden.end());
    QStringList merged;
    // Raw groups are written beside each display group, so a change in what a group merges makes a
    // new key even if its name stays.
    for (const QString &group : request.mergedGroups.groups)
        merged.append(group + QLatin1Char('=') + request.mergedGroups.rawsFor(group).join(kListSeparator));
    // The request's own group, search and page bounds stay out; the query's parts name the group
    // and the limit.
    return {request.profileId ? QString::number(*request.profileId) : QStringLiteral("-"), hidden.join(kListSeparator),
            QString::number(int(request.order)), merged.join(kListSeparator)};
}

// Moves with every guide refresh, offset change and publication of the store, and with every write of
// the sources' channels, which a page lists.
QStringList revisionParts(ProviderContainer &container)
{
    // These are read once, as the key is built. A key already held does not move, so a screen must
    // ask for a new one to see newer content.
    return {container.read(epgRefreshTriggerProvider)->value().toString(), container.read(epgOffsetsRefreshTriggerProvider)->value().toString(),
            container.read(epgRepositoryRefreshEventsProvider)->value().toString(), QString::number(PlaylistRowsRevision::instance().revision())};
}

template <typename Query>
GuidePageKey<Query> keyOf(ProviderContainer &container, Query query, std::optional<qint64> profileId,
                          std::optional<MergedCategories> mergedGroups)
{
    GuidePageKey<Query> key{std::move(query), guidePageRequest(container, profileId, std::move(mergedGroups)), QString()};
    // Uses the key's own query, since the parameter has been moved from by now.
    key.identity = (queryParts(key.query, container.clock()) + requestParts(key.request) + revisionParts(container)).join(kSeparator);
    return key;
}

} // namespace

const ProviderFamily<GuideWindowHolder, GuideWindowKey> epgViewportDataProvider([](ProviderRef &ref, const GuideWindowKey &key) {
    CacheForExtension::cacheFor(ref, kPageKeptFor);
    // The identity only picks the holder; the load works from the query and the request.
    return std::make_unique<GuideWindowHolder>(loadGuideWindow(key.query, key.request));
});

const ProviderFamily<PhoneGuidePageHolder, PhoneGuidePageKey> epgMobileGuideDataProvider(
    [](ProviderRef &ref, const PhoneGuidePageKey &key) {
        CacheForExtension::cacheFor(ref, kPageKeptFor);
        return std::make_unique<PhoneGuidePageHolder>(loadPhoneGuidePage(key.query, key.request));
    });

GuideWindowKey guideWindowKey(ProviderContainer &container, EpgViewportQuery query, std::optional<qint64> profileId,
                              std::optional<MergedCategories> mergedGroups)
{
    return keyOf(container, std::move(query), profileId, std::move(mergedGroups));
}

// Without a set time, keys built at 10:00:59 and 10:01:00 differ, though a second apart.
PhoneGuidePageKey phoneGuidePageKey(ProviderContainer &container, EpgMobileGuideQuery query, std::optional<qint64> profileId,
                                    std::optional<MergedCategories> mergedGroups)
{
    return keyOf(container, std::move(query), profileId, std::move(mergedGroups));
}
