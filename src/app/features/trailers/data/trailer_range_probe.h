#pragma once

// Checks, on the extraction thread, that a chosen trailer address can really be streamed, and puts the
// muxed stream in its place when it cannot.
#include "features/trailers/data/trailer_worker_http.h"
#include "features/trailers/domain/trailer_stream.h"
#include "features/trailers/domain/trailer_stream_manifest.h"

#include <chrono>
#include <optional>

inline constexpr std::chrono::seconds kTrailerProbeTimeout{3};

// Whether the address answers an open byte range ("bytes=0-") with 200 or 206; the body is never read.
// Errors and time-outs reach the caller.
bool acceptsOpenRangeOverHttp(TrailerWorkerHttp &http, const QString &url,
                              std::chrono::milliseconds timeout = kTrailerProbeTimeout);

// The best stream of the manifest once its main address passed the probe (an error counts as refused);
// a refused address gives way to the muxed stream, unless that is the refused one.
std::optional<TrailerStream> selectPlayableTrailerStream(TrailerWorkerHttp &http, const TrailerStreamManifest &manifest);
