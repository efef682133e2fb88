#pragma once

// What a card of the home's "My downloads" rail shows of a completed download: the series title (else
// the title), the episode label and the poster.
#include "features/downloads/domain/download_item.h"

#include <QString>
#include <QVariantMap>

#include <optional>

struct HomeDownloadedCard {
    QString label;
    std::optional<QString> episodeLabel;
    std::optional<QString> posterUrl;

    static HomeDownloadedCard of(const DownloadItem &item);
    // "S" + season + "E" + episode, each at least two digits (S01E05, E120); none when either is absent.
    static std::optional<QString> episodeLabelOf(const DownloadItem &item);
    // The label alone, or the label, ", " and the episode label.
    QString tooltip() const;
    // label, episodeLabel, tooltip and posterUrl, the absent ones empty.
    QVariantMap toMap() const;

    bool operator==(const HomeDownloadedCard &) const = default;
};
