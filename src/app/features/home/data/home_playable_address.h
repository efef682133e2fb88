#pragma once

// The address a home card plays. The stored home keeps its cards' addresses without the source's
// credentials (what a portal needs to serve the stream), so a card drawn from it plays its row's own
// address: the film, episode or channel of the profile that the card's id, else its address, finds
// again. An address that still holds its credentials, a downloaded file, or one no row holds is kept.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

class AppDatabase;

QCoro::Task<Channel> withPlayableAddress(AppDatabase &db, qint64 profileId, Channel channel);
