/*
 * Reads and flips the watched mark of one series in the playback history. show() picks the series
 * and starts a read, and toggle() starts a write that ends in another read, so the mark changes
 * from what the history holds and not from the press itself. Both run as coroutines that may
 * outlive the object or the chosen series, which is why they carry a QPointer and a generation
 * number.
 */
#include "features/series/presentation/series_watched_mark.h"

#include "core/concurrency/background_task.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/history/data/history_repository.h"
#include "features/history/providers/watched_list_providers.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

namespace {

const QString kLogCategory = QStringLiteral("Series");
const QString kSeriesItemType = QStringLiteral("SERIES");

} // namespace

void SeriesWatchedMark::show(ProviderContainer *container, std::optional<Item> item)
{
    m_container = container;
    m_item = std::move(item);
    // Outdates any read under way. If one series is shown as generation 1 and the next as 2, a
    // late answer for the first still carries 1 and is dropped.
    ++m_generation;
    if (m_item)
        read(m_generation);
    else if (m_watched) {
        m_watched = false;
        emit changed();
    }
}

QString SeriesWatchedMark::profile() const
{
    return m_container ? m_container->read(activeProfileIdProvider)->value().toString() : QString();
}

QCoro::Task<> SeriesWatchedMark::read(quint64 generation)
{
    const QPointer<SeriesWatchedMark> self(this);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    if (!history || !m_item)
        co_return;
    try {
        const std::optional<PlaybackProgressData> progress = co_await history->getProgress(m_item->itemId, kSeriesItemType, profile());
        if (!self || generation != m_generation)
            co_return;
        // A series without a history row counts as not watched.
        const bool watched = progress && progress->isWatched;
        if (watched != m_watched) {
            m_watched = watched;
            emit changed();
        }
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series watched mark unread: ") + redactedErrorText(std::current_exception()));
    }
}

void SeriesWatchedMark::toggle()
{
    // The write flips the stored mark, so a second press during the first would undo it.
    if (!m_busy && m_item)
        write();
}

QCoro::Task<> SeriesWatchedMark::write()
{
    const QPointer<SeriesWatchedMark> self(this);
    HistoryRepository *history = serviceLocator().tryGet<HistoryRepository>();
    ProviderContainer *container = m_container;
    // Copied, since show() may replace the item and the generation during the wait.
    const Item item = *m_item;
    const quint64 generation = m_generation;
    const bool wasWatched = m_watched;
    m_busy = true;
    emit changed();
    // Without a history repository nothing is written, and the user gets the error notice.
    bool failed = !history;
    try {
        if (history)
            co_await history->toggleWatched(item.itemId, kSeriesItemType, item.name, item.imageUrl, profile());
    } catch (...) {
        diagnostics().warning(kLogCategory, QStringLiteral("Series watched mark not changed: ") + redactedErrorText(std::current_exception()));
        failed = true;
    }
    // Comes before the test of self: the mark has been written even if the page has closed, and
    // the watched lists must still learn of it. Hence the local container pointer.
    if (!failed && container)
        invalidateWatchedProviders(*container);
    if (!self)
        co_return;
    m_busy = false;
    emit changed();
    const AppLocalizations &texts = AppTexts::instance().table();
    // The notice goes by the mark before the flip: a series that was watched is now reported as
    // unwatched.
    if (failed)
        emit noticeRequested(QStringLiteral("error"), texts.movieWatchedFailed());
    else
        emit noticeRequested(QStringLiteral("success"), wasWatched ? texts.seriesEpisodeMarkedUnwatched() : texts.seriesEpisodeMarkedWatched());
    // The stored mark, whether the write went through or not.
    co_await read(generation);
}
