#pragma once

#include "core/net/socket.h"
