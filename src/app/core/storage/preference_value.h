#pragma once

// A preference read or written whatever its type: bool, integer, real number, text or list of texts.
#include "core/storage/preferences_store.h"

#include <QVariant>

#include <optional>

std::optional<QVariant> readPreferenceValue(const PreferencesStore &store, const QString &key);

// Writes with the setter of the value's type; a value of any other type is not written (returns false).
bool writePreferenceValue(PreferencesStore &store, const QString &key, const QVariant &value);
