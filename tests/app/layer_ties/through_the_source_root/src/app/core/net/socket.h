#pragma once

#include "app/features/high/screen.h"
