#pragma once

#include "bridge/bridge.h"
