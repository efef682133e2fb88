#pragma once

// What runs on a trailer extraction thread: the attempt chain against the manifest client, the stream
// choice and its probe, then one result to the reply port.
#include "features/trailers/data/trailer_worker_messages.h"

void trailerExtractionEntryPoint(const TrailerWorkerRequest &request);
