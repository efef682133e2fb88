#pragma once

// The state holders of the global search as views and other holders reach them.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/search/providers/search_notifier.h"
#include "features/search/providers/search_side_state.h"

// Kept 120 s after its last listener, so a return to the search page shows the last results at once.
extern const Provider<SearchNotifier> searchStateProvider;
extern const Provider<SearchHistoryNotifier> searchHistoryProvider;
extern const Provider<VoiceSearchStateNotifier> voiceSearchStateProvider;
// Text, starts empty.
extern const Provider<ValueHolder> voiceTranscriptProvider;
// Kept 60 s after their last listener.
extern const Provider<SearchTitleMap> searchMovieTitleMapProvider;
extern const Provider<SearchTitleMap> searchSeriesTitleMapProvider;

// The server catalogue services the container holds (none until the server catalogue is built).
SearchServerCatalog searchServerCatalog();
