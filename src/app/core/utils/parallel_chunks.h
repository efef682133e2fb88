#pragma once

// Runs pure per-item work (scoring, normalising, keying thousands of search candidates) over every core:
// the items are cut into chunks that the global thread pool and the calling thread share. Below two
// chunks' worth of items it runs inline. `work` must only write the items of its own range.
#include <QtGlobal>

#include <functional>

void forEachChunk(qsizetype count, qsizetype itemsPerChunk, const std::function<void(qsizetype begin, qsizetype end)> &work);
