#pragma once

// What a removal dialog of continue watching carries: the identity of the entry it names, so that a
// confirmation acts on that entry wherever a reload moved it, or on nothing once it left the list. An
// episode's entry stands for its series. The key is opaque: it carries no stream address.
#include "features/home/domain/continue_watching/history_item.h"

QString continueWatchingEntryKey(const HistoryItem &entry);
