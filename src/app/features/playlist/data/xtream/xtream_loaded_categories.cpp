/*
 * Keeps, per source and content type, the ids of the categories already loaded, in memory and
 * mirrored in the preferences to survive a restart. Until ensureRestored has run for a source, the
 * in-memory sets hold only what was marked since the start; it reads the stored ids back and drops
 * them when they are too old or no longer backed by rows. markLoaded then extends both copies and
 * clear removes both. Live also has replay-refresh marks with a lifetime of their own, while the
 * prefetch marks and the generation number exist in memory only.
 */
#include "features/playlist/data/xtream/xtream_loaded_categories.h"

#include "core/config/storage_keys.h"
#include "core/services/perf_trace.h"
#include "core/storage/preferences_store.h"

#include <algorithm>

namespace {

const QString kRefreshRateKey = QStringLiteral("playlist_refresh_rate_days");
constexpr int kMaxRefreshRateDays = 30;

// Accepts a number stored as an integer or as text: " 7 " gives 7, while "7.5" or an empty text
// gives no value, so the caller's default applies.
std::optional<qint64> integerOf(const PreferencesStore &preferences, const QString &key)
{
    if (const auto value = preferences.getInt(key))
        return value;
    if (const auto text = preferences.getString(key)) {
        bool ok = false;
        const qint64 value = text->trimmed().toLongLong(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

} // namespace

// These texts become part of the preference keys, so changing one would orphan the marks already
// stored under it.
QString xtreamContentTypeKey(XtreamContentType type)
{
    switch (type) {
    case XtreamContentType::live:
        return QStringLiteral("live_tv");
    case XtreamContentType::movies:
        return QStringLiteral("movies");
    case XtreamContentType::series:
        return QStringLiteral("series");
    }
    return {};
}

XtreamLoadedCategories::XtreamLoadedCategories(PreferencesStore &preferences, Clock &clock, HasRows hasRows)
    : m_preferences(preferences)
    , m_clock(clock)
    , m_hasRows(std::move(hasRows))
{
}

QString XtreamLoadedCategories::loadedCategoriesKey(qint64 playlistId, XtreamContentType type)
{
    return StorageKeys::loadedCategoriesIds(playlistId, xtreamContentTypeKey(type));
}

QString XtreamLoadedCategories::syncKey(qint64 playlistId, XtreamContentType type)
{
    return StorageKeys::loadedCategoriesLastSync(playlistId, xtreamContentTypeKey(type));
}

QString XtreamLoadedCategories::replayRefreshedKey(qint64 playlistId)
{
    return StorageKeys::liveReplayRefreshedCategories(playlistId);
}

// Clamped while still 64 bits wide, so a huge stored value can't wrap when narrowed: 0 becomes 1
// and 90 becomes 30.
int XtreamLoadedCategories::refreshRateDays() const
{
    const qint64 days = integerOf(m_preferences, kRefreshRateKey).value_or(kDefaultRefreshRateDays);
    return int(std::clamp<qint64>(days, 1, kMaxRefreshRateDays));
}

// Computed from the preference on each call, so a changed refresh rate applies to stamps already
// stored. A rate of 3 days gives 259,200,000 ms.
std::chrono::milliseconds XtreamLoadedCategories::ttl() const
{
    return std::chrono::hours(24) * refreshRateDays();
}

XtreamLoadedCategories::PerType &XtreamLoadedCategories::perType(XtreamContentType type)
{
    return type == XtreamContentType::live ? m_live : type == XtreamContentType::movies ? m_movies : m_series;
}

const XtreamLoadedCategories::PerType &XtreamLoadedCategories::perType(XtreamContentType type) const
{
    return type == XtreamContentType::live ? m_live : type == XtreamContentType::movies ? m_movies : m_series;
}

// A stamp exactly as old as the limit still counts as fresh, and so does one in the future, whose
// age is negative.
bool XtreamLoadedCategories::isOlderThanTtl(const QDateTime &stamp) const
{
    return stamp.msecsTo(m_clock.now()) > ttl().count();
}

// Does its work once per source and type, until clear or forgetInMemory takes the restored mark
// away.
QCoro::Task<> XtreamLoadedCategories::ensureRestored(XtreamContentType type, qint64 playlistId)
{
    if (perType(type).restored.contains(playlistId))
        co_return;
    // Must come before the list is read, so that expired ids are gone by then. A source without a
    // stamp skips the age test and keeps its ids.
    if (const auto stamp = lastSync(playlistId, type); stamp && isOlderThanTtl(*stamp))
        clear(playlistId, type);
    QSet<qint64> ids;
    for (const QString &text : m_preferences.getStringList(loadedCategoriesKey(playlistId, type)).value_or(QStringList())) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        if (ok)
            ids.insert(id);
    }
    // Ids without any stored rows would make categories count as loaded while there is nothing to
    // show, so they are dropped together with the sync stamp. With no ids the row query is spared.
    if (!ids.isEmpty() && !co_await m_hasRows(playlistId, type)) {
        clear(playlistId, type);
        ids.clear();
    }
    PerType &state = perType(type);
    state.loaded.insert(playlistId, ids);
    if (type == XtreamContentType::live)
        restoreReplayRefreshes(playlistId, ids);
    // Set last, since clear above removes this mark. An empty result is remembered as well and
    // isn't read again.
    state.restored.insert(playlistId);
}

// Creates an empty set for an unknown source. The reference ends when clear or forgetInMemory
// removes the entry, so don't hold it across an await; loadedIds returns a copy and creates
// nothing.
QSet<qint64> &XtreamLoadedCategories::loaded(XtreamContentType type, qint64 playlistId)
{
    return perType(type).loaded[playlistId];
}

QSet<qint64> XtreamLoadedCategories::loadedIds(XtreamContentType type, qint64 playlistId) const
{
    return perType(type).loaded.value(playlistId);
}

// Merges into the stored list and writes only when something is new: stored 3, 5 with ids 5, 8
// becomes 3, 5, 8.
void XtreamLoadedCategories::persist(const QList<qint64> &ids, XtreamContentType type, qint64 playlistId)
{
    const QString key = loadedCategoriesKey(playlistId, type);
    QStringList stored = m_preferences.getStringList(key).value_or(QStringList());
    bool appended = false;
    for (const qint64 id : ids) {
        const QString text = QString::number(id);
        if (!stored.contains(text)) {
            stored.append(text);
            appended = true;
        }
    }
    if (appended)
        m_preferences.setStringList(key, stored);
}

// Hands on only ids new to the set, so code that inserts through loaded() itself has to call
// persist as well.
void XtreamLoadedCategories::markLoaded(const QList<qint64> &ids, XtreamContentType type, qint64 playlistId)
{
    QSet<qint64> &set = loaded(type, playlistId);
    QList<qint64> added;
    for (const qint64 id : ids) {
        if (!set.contains(id)) {
            set.insert(id);
            added.append(id);
        }
    }
    persist(added, type, playlistId);
}

void XtreamLoadedCategories::clear(qint64 playlistId, XtreamContentType type)
{
    m_preferences.remove(loadedCategoriesKey(playlistId, type));
    m_preferences.remove(syncKey(playlistId, type));
    PerType &state = perType(type);
    state.loaded.remove(playlistId);
    state.restored.remove(playlistId);
    if (type == XtreamContentType::live) {
        m_preferences.remove(replayRefreshedKey(playlistId));
        m_replayRefreshed.remove(playlistId);
        return;
    }
    (type == XtreamContentType::movies ? m_vodPrefetchMarks : m_seriesPrefetchMarks).remove(playlistId);
    // Reached for movies and series only; clearing live returns earlier and leaves the generation
    // as it is.
    bumpGeneration(playlistId);
}

void XtreamLoadedCategories::markSynced(qint64 playlistId, bool includeMovies, bool includeSeries)
{
    // Read once, so all types stamped by this call expire together.
    const qint64 now = m_clock.nowMs();
    m_preferences.setInt(syncKey(playlistId, XtreamContentType::live), now);
    if (includeMovies)
        m_preferences.setInt(syncKey(playlistId, XtreamContentType::movies), now);
    if (includeSeries)
        m_preferences.setInt(syncKey(playlistId, XtreamContentType::series), now);
}

std::optional<QDateTime> XtreamLoadedCategories::lastSync(qint64 playlistId, XtreamContentType type) const
{
    const auto stamp = integerOf(m_preferences, syncKey(playlistId, type));
    if (!stamp)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*stamp).toLocalTime();
}

QSet<qint64> &XtreamLoadedCategories::replayRefreshed(qint64 playlistId)
{
    return m_replayRefreshed[playlistId];
}

// Entries have the form id:stamp, with the stamp in epoch milliseconds. Malformed entries are
// skipped, as are those past the freshness limit or stamped in the future, for example after the
// clock was set back. For a repeated id the later entry in the list wins.
QList<std::pair<qint64, qint64>> XtreamLoadedCategories::freshReplayRefreshes(qint64 playlistId) const
{
    const qint64 now = m_clock.nowMs();
    QList<std::pair<qint64, qint64>> fresh;
    for (const QString &entry : m_preferences.getStringList(replayRefreshedKey(playlistId)).value_or(QStringList())) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        // Covers both a missing colon (-1) and an empty id (0).
        if (colon < 1)
            continue;
        bool idOk = false, stampOk = false;
        const qint64 id = QStringView(entry).first(colon).toLongLong(&idOk);
        const qint64 stamp = QStringView(entry).sliced(colon + 1).toLongLong(&stampOk);
        if (!idOk || !stampOk)
            continue;
        const qint64 age = now - stamp;
        if (age < 0 || age >= kReplayFreshnessMs)
            continue;
        const auto it = std::find_if(fresh.begin(), fresh.end(), [id](const auto &e) { return e.first == id; });
        if (it == fresh.end())
            fresh.append({id, stamp});
        else
            it->second = stamp;
    }
    return fresh;
}

void XtreamLoadedCategories::persistReplayRefresh(qint64 categoryId, qint64 playlistId)
{
    // Starting from the fresh entries means each write also prunes expired and malformed ones, so
    // the stored list doesn't grow without end.
    QList<std::pair<qint64, qint64>> entries = freshReplayRefreshes(playlistId);
    const qint64 now = m_clock.nowMs();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto &e) { return e.first == categoryId; });
    if (it == entries.end())
        entries.append({categoryId, now});
    else
        it->second = now;
    QStringList texts;
    for (const auto &[id, stamp] : entries)
        texts.append(QStringLiteral("%1:%2").arg(id).arg(stamp));
    m_preferences.setStringList(replayRefreshedKey(playlistId), texts);
}

void XtreamLoadedCategories::restoreReplayRefreshes(qint64 playlistId, const QSet<qint64> &loadedLive)
{
    QList<qint64> restored;
    for (const auto &[id, stamp] : freshReplayRefreshes(playlistId)) {
        // A refresh mark counts only while its category is still loaded, which is why
        // ensureRestored passes in the ids it has just settled.
        if (loadedLive.contains(id))
            restored.append(id);
    }
    PerfTrace::event(QStringLiteral("XTREAM_LIVE_CATEGORY"), QStringLiteral("replayRefresh"), QStringLiteral("RESTORED"),
                     {{QStringLiteral("playlistId"), playlistId}, {QStringLiteral("categories"), restored.size()}});
    if (restored.isEmpty())
        return;
    QSet<qint64> &set = m_replayRefreshed[playlistId];
    for (const qint64 id : restored)
        set.insert(id);
}

// The first bump of a source returns 1. forgetInMemory raises the number instead of removing it,
// so an earlier value doesn't come back.
qint64 XtreamLoadedCategories::bumpGeneration(qint64 playlistId)
{
    const qint64 next = m_generation.value(playlistId, 0) + 1;
    m_generation.insert(playlistId, next);
    return next;
}

QSet<qint64> &XtreamLoadedCategories::prefetchMarks(XtreamContentType type, qint64 playlistId)
{
    return (type == XtreamContentType::series ? m_seriesPrefetchMarks : m_vodPrefetchMarks)[playlistId];
}

// Looks up with find, because operator[] would create an entry for a source without marks; an
// entry left empty is erased.
void XtreamLoadedCategories::unmarkPrefetch(XtreamContentType type, qint64 playlistId, qint64 categoryId)
{
    auto &marks = type == XtreamContentType::series ? m_seriesPrefetchMarks : m_vodPrefetchMarks;
    const auto it = marks.find(playlistId);
    if (it == marks.end())
        return;
    it->remove(categoryId);
    if (it->isEmpty())
        marks.erase(it);
}

// Leaves the preferences alone, so the next ensureRestored can rebuild the loaded ids and the
// replay marks from them. The prefetch marks are lost, having no stored copy.
void XtreamLoadedCategories::forgetInMemory(qint64 playlistId)
{
    for (PerType *state : {&m_live, &m_movies, &m_series}) {
        state->loaded.remove(playlistId);
        state->restored.remove(playlistId);
    }
    m_replayRefreshed.remove(playlistId);
    m_vodPrefetchMarks.remove(playlistId);
    m_seriesPrefetchMarks.remove(playlistId);
    bumpGeneration(playlistId);
}
