#pragma once

// Every endpoint family of the development backend.
#include "server/endpoint_family.h"

#include <memory>
#include <vector>

std::vector<std::unique_ptr<EndpointFamily>> endpointFamilies();
