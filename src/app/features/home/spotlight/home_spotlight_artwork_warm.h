#pragma once

// The prefetcher's warm step: the image is downloaded into the application's image cache, and for the
// decoded level also decoded once at the hero's decode width, so that a broken image fails here and the
// spotlight moves on to its next backdrop.
#include "features/home/spotlight/home_spotlight_prefetcher.h"

// The width the hero's backdrops are decoded at.
inline constexpr int kHomeSpotlightBackdropDecodeWidth = 800;

QCoro::Task<bool> warmHomeSpotlightArtwork(QString url, HomeWarmLevel level, bool isBackdrop);
