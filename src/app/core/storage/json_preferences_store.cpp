/*
 * Fills the in-memory store from the file at construction and writes all entries back on every
 * change.
 */
#include "core/storage/json_preferences_store.h"

#include "core/storage/json_object_file.h"

// The base is built before m_path, so the path is loaded before it is moved from.
JsonPreferencesStore::JsonPreferencesStore(QString path, const Clock &clock)
    : InMemoryPreferencesStore(loadJsonObjectFile(path, clock))
    , m_path(std::move(path))
{
}

void JsonPreferencesStore::changed()
{
    saveJsonObjectFile(m_path, entries());
}
