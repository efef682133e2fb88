#pragma once

// The new-episode state as the views read it: the bell's count, the series with unseen news and the
// news of one series, per profile. The lists and the count are kept a minute after their last view left
// and read again whenever the refresh trigger goes up (the main layout raises it after the detector
// changed something).
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

class NewEpisodesDetector;

class NewEpisodesDetectorHolder : public QObject {
    Q_OBJECT
public:
    explicit NewEpisodesDetectorHolder(NewEpisodesDetector *detector) : m_detector(detector) {}
    // None while no detector is registered.
    NewEpisodesDetector *detector() const { return m_detector; }

private:
    NewEpisodesDetector *m_detector;
};

inline constexpr std::chrono::seconds kNewEpisodesKeptFor{60};

// (profile id, series id).
using NewEpisodesInfoKey = std::pair<qint64, qint64>;

extern const Provider<NewEpisodesDetectorHolder> newEpisodesDetectorProvider;
// An integer, from 0.
extern const Provider<ValueHolder> newContentRefreshTriggerProvider;
extern const ProviderFamily<AsyncValue<std::vector<SeriesData>>, qint64> seriesWithNewContentProvider;
extern const ProviderFamily<AsyncValue<qint64>, qint64> unseenNewContentCountProvider;
// Read again only when invalidated.
extern const ProviderFamily<AsyncValue<std::optional<NewEpisodesStateData>>, NewEpisodesInfoKey> newEpisodesInfoProvider;

// Raises the refresh trigger by one.
void bumpNewContentRefreshTrigger(ProviderContainer &container);
