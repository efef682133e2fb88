#pragma once

// Whether the home's featured item has its TMDB record: the series record for a series (item type
// "SERIES" or duration -2), else the film's in the UI language. The wait is bounded, so that a slow
// TMDB never holds the first screen; a record still loading then counts as not found.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

class Clock;
class ProviderContainer;

QCoro::Task<bool> homeHeroMetadataFound(ProviderContainer &container, Clock &clock, Channel featured);
