#pragma once

// The prefetcher's warm step: the image is downloaded into the application's image cache, and for the
// decoded level also decoded at the size the hero's views ask for and kept in memory, so that the hero
// shows it at once, and a broken image fails here and the spotlight moves on to its next backdrop.
#include "features/home/spotlight/home_spotlight_prefetcher.h"

// The widths the hero's backdrops and title logo are decoded at.
inline constexpr int kHomeSpotlightBackdropDecodeWidth = 800;
inline constexpr int kHomeSpotlightLogoDecodeWidth = 560;

QCoro::Task<bool> warmHomeSpotlightArtwork(QString url, HomeWarmLevel level, bool isBackdrop);

// Whether the backdrop of `url` is decoded in memory; none for a blank address.
std::optional<bool> homeSpotlightBackdropResident(const QString &url);
