#pragma once

// The full-text tokenizer "orvik_words": the index stores the words SearchWords finds, so a query split
// the same way finds every title typed as stored, whatever its script or accents.
struct sqlite3;

namespace SearchWordTokenizer {

inline constexpr const char *kName = "orvik_words";

// Makes the tokenizer known to `db`.
void install(sqlite3 *db);

} // namespace SearchWordTokenizer
