#pragma once

// The film a home card opens its detail page with, for the active profile, from the services of the
// process.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

class ProviderContainer;

QCoro::Task<Channel> homeMovieDetailChannel(ProviderContainer &container, qint64 profileId, Channel movie);
