#pragma once

#include "socket_parts.h"
#include "../io/file.h"
#include <QString>
