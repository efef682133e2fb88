#pragma once

#include "glue.h"
