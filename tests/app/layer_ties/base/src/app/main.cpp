#include "features/high/screen.h"
