#pragma once

// The versions of what plays: found before every start of an on-demand item (the same movie or series
// in the profile's other sources), given by the merged live channel otherwise; the quality picker and the
// switch that reopens playback on the chosen version at the same position; the remembered live version.
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

class EnginePlayerScreenState;

class PlayerQualityVariants {
public:
    explicit PlayerQualityVariants(EnginePlayerScreenState &screen) : m_screen(screen) {}

    QCoro::Task<> refreshOnDemandQualityVariants();
    QCoro::Task<> showQualitySelectionDialog();
    void savePreferredVariant(const Channel &chosen);

private:
    QCoro::Task<QList<Channel>> loadOnDemandQualityVariants(Channel channel);
    QCoro::Task<QList<Channel>> loadMovieQualityVariants(Channel channel);
    QCoro::Task<QList<Channel>> loadEpisodeQualityVariants(Channel channel);
    QCoro::Task<std::optional<Channel>> resolveEpisodeVariantChannel(Channel current, QString label, SeriesData series);
    void applyOnDemandQualityVariants(QList<Channel> variants, std::optional<Channel> matched);

    EnginePlayerScreenState &m_screen;
    int m_requestId = 0;
};
