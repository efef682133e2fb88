#pragma once

// What a removal dialog of continue watching carries: the identity of the entry it names, so that a
// confirmation acts on that entry wherever a reload moved it and whatever row ids a refresh of its source
// gave it, or learns that it is gone. It is made of the forms of the entry that a refresh keeps: its
// history ids and its address without login, or, for an episode, its series' TMDB id and title (an
// episode's entry stands for its series). The key is opaque: each form is hashed, so it carries no
// stream address.
#include "features/home/domain/continue_watching/history_item.h"

QString continueWatchingEntryKey(const HistoryItem &entry);
// Whether the entry is the one the key was taken of.
bool continueWatchingEntryNamed(const HistoryItem &entry, const QString &key);
