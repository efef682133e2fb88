/*
 * Counts the rows already stored for a page and asks the live catalog for categories only when
 * they fall short. A request takes one of three paths, tested in this order: merged groups, one
 * selected group, all groups. The first two load when the count is zero, the third goes on until
 * the page is covered or the portals run out of categories. Counts use the hidden groups and
 * search text of the page itself, so rows that the page would filter out don't satisfy it. The
 * result tells whether a catalog call reported a load, and every return closes the perf span with
 * its reason.
 */
#include "features/playlist/data/xtream/xtream_live_page_loader.h"

#include "core/services/perf_trace.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/xtream/xtream_live_catalog.h"

namespace {
const QString kArea = QStringLiteral("XTREAM_LIVE_CATEGORY");
} // namespace

XtreamLivePageLoader::XtreamLivePageLoader(XtreamContext &context, XtreamLiveCatalog &live, CountRows countRows)
    : m_context(context)
    , m_live(live)
    , m_countRows(std::move(countRows))
{
}

// Offset and page size are left out of the request, so the result is a total to compare with them.
// An absent hidden set becomes an empty one, which excludes no group.
QCoro::Task<qint64> XtreamLivePageLoader::count(const PageNeed &need, const QString &group, const QStringList &groupsIn)
{
    AggregatedLiveRequest request;
    request.profileId = need.profileId;
    request.excludeGroups = need.hiddenGroups.value_or(QSet<QString>());
    request.search = need.search.value_or(QString());
    request.group = group;
    request.groupsIn = groupsIn;
    QCoro::Task<qint64> counting = m_countRows(request);
    co_return co_await std::move(counting);
}

QCoro::Task<bool> XtreamLivePageLoader::ensureLoaded(PageNeed need)
{
    // The normalized list decides the path: if nothing is left after normalizing, the request
    // falls through to the selected group or to all groups.
    const QStringList groupsIn = CatalogRowConversions::normalizeLiveTvGroupsIn(need.groupsIn.value_or(QStringList()));
    const QSet<QString> hidden = need.hiddenGroups.value_or(QSet<QString>());
    const QString group = need.group.value_or(QString());
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("ensureChannels"),
                                     {{QStringLiteral("profileId"), need.profileId},
                                      {QStringLiteral("offset"), need.offset},
                                      {QStringLiteral("limit"), kPageSize},
                                      {QStringLiteral("group"), group},
                                      {QStringLiteral("groupsIn"), groupsIn.join(QLatin1Char('|'))},
                                      {QStringLiteral("search"), need.search.value_or(QString())},
                                      {QStringLiteral("hiddenGroups"), hidden.size()}});
    try {
        const std::vector<PlaylistRecord> playlists = co_await m_context.rows.getXtreamPlaylists(need.profileId);
        const int playlistCount = int(playlists.size());
        // The count is a QVariant so that the exit without playlists can report "not counted"
        // instead of 0.
        auto end = [&](const QString &reason, bool didLoad, QVariant current) {
            span.end({{QStringLiteral("didLoad"), didLoad},
                      {QStringLiteral("reason"), reason},
                      {QStringLiteral("currentCount"), current},
                      {QStringLiteral("playlistCount"), playlistCount}});
        };
        if (playlists.empty()) {
            end(QStringLiteral("no_xtream_playlists"), false, QVariant());
            co_return false;
        }
        if (!groupsIn.isEmpty()) {
            // One count covers all merged groups together, so a single row in one of them is
            // enough to skip loading.
            const qint64 current = co_await count(need, QString(), groupsIn);
            span.mark(QStringLiteral("local_count"), {{QStringLiteral("currentCount"), current}, {QStringLiteral("playlistCount"), playlistCount}});
            if (current > 0) {
                end(QStringLiteral("merged_category_has_local_rows"), false, current);
                co_return false;
            }
            bool loaded = false;
            for (const PlaylistRecord &playlist : playlists) {
                for (const QString &member : groupsIn) {
                    // The awaited call stands left of || on purpose: with the operands swapped,
                    // the first successful load would short-circuit all later ones.
                    if (!hidden.contains(member))
                        loaded = co_await m_live.ensureCategoryLoaded(playlist, member) || loaded;
                }
            }
            end(QStringLiteral("merged_category_loaded"), loaded, current);
            co_return loaded;
        }
        if (!group.isEmpty()) {
            const qint64 current = co_await count(need, group, {});
            span.mark(QStringLiteral("local_count"), {{QStringLiteral("currentCount"), current}, {QStringLiteral("playlistCount"), playlistCount}});
            if (current > 0) {
                end(QStringLiteral("category_has_local_rows"), false, current);
                co_return false;
            }
            bool loaded = false;
            for (const PlaylistRecord &playlist : playlists)
                loaded = co_await m_live.ensureCategoryLoaded(playlist, group) || loaded;
            end(QStringLiteral("category_loaded"), loaded, current);
            co_return loaded;
        }

        // Rows needed to fill the page, widened before the addition so it can't overflow int:
        // offset 60 needs 90 rows.
        const qint64 needed = qint64(need.offset) + kPageSize;
        qint64 current = co_await count(need, QString(), {});
        span.mark(QStringLiteral("local_count"), {{QStringLiteral("currentCount"), current},
                                                  {QStringLiteral("playlistCount"), playlistCount},
                                                  {QStringLiteral("neededCount"), needed}});
        if (current >= needed) {
            end(QStringLiteral("all_groups_has_needed_rows"), false, current);
            co_return false;
        }
        // Both counters live outside the playlist loop, so the doubling carries over from one
        // portal to the next. Counts fall after 1, 3, 7, 15 loads in total, which saves queries at
        // the price of loading a few categories more than needed.
        int batch = 1;
        int attempts = 0;
        bool loaded = false;
        for (const PlaylistRecord &playlist : playlists) {
            // The category list has to be cached before listOf can give ids and names to walk.
            co_await m_live.ensureCategoriesCached(playlist);
            const XtreamCategoryList categories = m_context.liveCategories.listOf(playlist.id);
            for (const qint64 id : categories.order) {
                const QString name = categories.names.value(id);
                // The loaded ids are read again for each category, because another task may have
                // loaded it while this one was suspended. A category without a name can't be
                // requested, as loading goes by name.
                if (m_context.loaded.loadedIds(XtreamContentType::live, playlist.id).contains(id) || name.isEmpty() || hidden.contains(name))
                    continue;
                loaded = co_await m_live.ensureCategoryLoaded(playlist, name) || loaded;
                // Calls that report no load count as attempts too, so a run of them still leads to
                // a new count.
                if (++attempts < batch)
                    continue;
                current = co_await count(need, QString(), {});
                span.mark(QStringLiteral("local_count_after_category"), {{QStringLiteral("playlistId"), playlist.id},
                                                                         {QStringLiteral("category"), name},
                                                                         {QStringLiteral("currentCount"), current},
                                                                         {QStringLiteral("neededCount"), needed}});
                if (current >= needed) {
                    end(QStringLiteral("all_groups_loaded_until_needed"), loaded, current);
                    co_return loaded;
                }
                batch *= 2;
                attempts = 0;
            }
        }
        // Covers loads made since the last count. The fresh number goes only into the trace and
        // doesn't change the result.
        if (attempts > 0)
            current = co_await count(need, QString(), {});
        end(QStringLiteral("all_groups_exhausted"), loaded, current);
        co_return loaded;
    } catch (...) {
        // Marks the span as failed and passes the error on, so the caller can tell a failed load
        // from "nothing to load".
        span.fail(std::current_exception());
        throw;
    }
}
