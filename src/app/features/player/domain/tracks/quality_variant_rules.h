#pragma once

// The versions of what plays (the rows of a merged live channel, or the same movie or series in
// several sources): their labels, which one plays first, which one is the playing item, and the texts of
// each entry of the quality picker.
#include "core/models/aggregated_channel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct QualityPickerEntry {
    QString sourceLabel;
    QString title;
    // The category the entry belongs to, when it says more than the title.
    std::optional<QString> detail;
    std::optional<QString> resolution;
    QString streamUrl;
    qint64 itemId = 0;

    bool operator==(const QualityPickerEntry &) const = default;
};

class QualityVariantRules {
public:
    QualityVariantRules() = delete;

    // On-demand variants are looked for movies, episodes and items without a type, never for live rows.
    static bool isOnDemandQualityEligible(const Channel &channel);
    // Repeated labels numbered in id order ("FHD", "FHD", "HD" give "FHD 1", "FHD 2", "HD").
    static QHash<qint64, QString> dedupeVariantLabels(const QList<qint64> &ids, const QHash<qint64, QString> &labels);
    static bool isSameQualityVariantTarget(const Channel &a, const Channel &b);
    static std::optional<Channel> selectCurrentQualityVariant(const QList<Channel> &variants, const Channel &channel);

    // The remembered row by id, else by its label; none without either.
    static std::optional<Channel> selectPreferredVariantFromSavedState(const QList<Channel> &versions,
                                                                       std::optional<qint64> savedId,
                                                                       const std::optional<QString> &savedLabel);
    // The merged channel's own row, by id, else by address.
    static std::optional<Channel> selectRepresentativeVariant(const QList<Channel> &versions,
                                                              const AggregatedChannel &channel);
    // The first row tagged FHD/1080, else HD/720, else SD/576/480 (by substring), else the first row.
    static Channel selectDefaultVariant(const QList<Channel> &versions);

    // "HDCAM", "4K", "FHD", "HD" or "SD" found in the texts of an entry.
    static std::optional<QString> resolutionOf(const QStringList &texts);
    // One picker entry; `playingEpisodeCode` is the code of the playing episode.
    static QualityPickerEntry pickerEntry(const Channel &variant, const std::optional<QString> &playingEpisodeCode);
    // The rank a source picker sorts by: 4K 400, FHD 300, HD 200, SD 100, another text 50, "HDCAM" 25, none 0.
    static int resolutionRank(const std::optional<QString> &resolution);
};
