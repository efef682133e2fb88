#pragma once

#include "features/low/model.h"
#include "../low/model.h"
#include <core/io/file.h>
