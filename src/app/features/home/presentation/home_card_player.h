#pragma once

// Opens the player on what a home card, or a continue-watching entry, stands for, at its playable
// address (see withPlayableAddress).
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

QCoro::Task<> openHomeCardPlayer(qint64 profileId, Channel channel);
