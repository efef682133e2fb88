#pragma once

// Which of its five views the results part of the search page shows, and how a rail names its section.
#include "features/search/providers/search_state.h"

#include <QString>

enum class SearchResultsViewKind { landing, loading, empty, failure, results };

namespace SearchResultsViewRules {

// From the field's live text (trimmed) and the state: a blank text shows the landing view at once;
// results stay visible while a newer search loads.
SearchResultsViewKind choose(const QString &query, const SearchState &state);
// "Channels · 12" in TV mode, "Channels (12)" elsewhere.
QString sectionTitle(const QString &section, int count, bool tvMode);

} // namespace SearchResultsViewRules
