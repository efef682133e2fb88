#pragma once

#include "features/high/screen.h"
