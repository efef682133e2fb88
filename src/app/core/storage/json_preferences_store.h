#pragma once

// The preferences of the installation in one JSON file, typed so that booleans, integers, real
// numbers, texts and text lists read back as what was written. Every change replaces the file
// atomically; an unreadable file is kept aside and the store starts from defaults.
#include "core/storage/in_memory_preferences_store.h"
#include "core/utils/clock.h"

class JsonPreferencesStore final : public InMemoryPreferencesStore {
public:
    // Throws AppException when the file exists but cannot be read.
    explicit JsonPreferencesStore(QString path, const Clock &clock = Clock::system());

    const QString &path() const { return m_path; }

private:
    // Throws AppException when the file cannot be written; the value stays in memory for this run.
    void changed() override;

    QString m_path;
};
