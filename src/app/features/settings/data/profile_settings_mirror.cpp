/*
 * Exchanges settings between the preferences store and the backend, with the profile's stored list
 * of waiting keys as the link between both directions. push() puts a key on that list before
 * sending and takes it off only on success, so a failed send is repeated by the next pull().
 * pull() sends first and reads afterwards, so the copy it compares can already contain the values
 * just accepted.
 */
#include "features/settings/data/profile_settings_mirror.h"

#include "core/services/diagnostics_service.h"
#include "features/settings/data/profile_settings_backend.h"
#include "features/settings/domain/settings_value_rules.h"

#include <QJsonValue>

namespace {

const QString kCategory = QStringLiteral("SETTINGS");

} // namespace

QCoro::Task<bool> ProfileSettingsMirror::push(PreferencesStore &preferences, ProfileSettingsBackend &backend,
                                              qint64 profileId, QString key, QVariant value)
{
    if (profileId <= 0)
        co_return false;
    SettingsStore store(preferences);
    // Marked before the request, so the key still waits if the app ends or the call throws during
    // the await.
    store.setMirrorPending(profileId, key, true);
    QJsonObject body{{key, QJsonValue::fromVariant(value)}};
    const bool saved = co_await backend.save(profileId, std::move(body));
    if (saved)
        SettingsStore(preferences).setMirrorPending(profileId, key, false);
    co_return saved;
}

QCoro::Task<SettingsValues> ProfileSettingsMirror::pull(PreferencesStore &preferences, ProfileSettingsBackend &backend,
                                                        qint64 profileId, SettingsValues current,
                                                        LocalWriteLedger::Watch writtenHere)
{
    SettingsValues taken;
    if (profileId <= 0)
        co_return taken;
    const QStringList waiting = SettingsStore(preferences).pendingMirror(profileId);
    if (!waiting.isEmpty()) {
        QJsonObject body;
        // The values come from `current`, not from the store, so the caller must pass every
        // waiting key; an absent one would be sent as JSON null.
        for (const QString &key : waiting)
            body.insert(key, QJsonValue::fromVariant(current.value(key)));
        // One request carries all waiting keys, so they are cleared together or not at all.
        if (co_await backend.save(profileId, std::move(body)))
            for (const QString &key : waiting)
                SettingsStore(preferences).setMirrorPending(profileId, key, false);
    }
    const QJsonObject copy = co_await backend.fetch(profileId);
    SettingsStore store(preferences);
    // Read again because a push() may have marked another key during the awaits above.
    const QStringList stillWaiting = store.pendingMirror(profileId);
    for (const SettingDefinition &definition : SettingsDefinitions::all()) {
        // `writtenHere` also covers a key that was changed and accepted meanwhile: it no longer
        // waits, yet the copy may predate it.
        if (definition.mirror == SettingMirror::none || stillWaiting.contains(definition.key) || writtenHere.wrote(definition.key))
            continue;
        // A key the copy lacks reads as undefined, which fromBackend() refuses, so an empty copy
        // changes nothing.
        const std::optional<QVariant> value = fromBackend(definition, copy.value(definition.key));
        if (!value || *value == current.value(definition.key))
            continue;
        // Caught per setting, so one refused write does not stop the rest, and `taken` lists only
        // values that were stored.
        try {
            store.write(definition, *value, profileId);
            taken.insert(definition.key, *value);
        } catch (...) {
            diagnostics().warning(kCategory, QStringLiteral("[Settings] Backend value of %1 not stored").arg(definition.key),
                                  std::nullopt, std::current_exception());
        }
    }
    co_return taken;
}

std::optional<QVariant> ProfileSettingsMirror::fromBackend(const SettingDefinition &definition, const QJsonValue &value)
{
    switch (definition.type) {
    case SettingType::boolean:
        // The JSON type must match: the text "true" is refused for a boolean, not converted.
        if (value.isBool())
            return value.toBool();
        break;
    case SettingType::integer:
    case SettingType::real:
        // JSON has one number type, so integers arrive as doubles too; for an integer setting 5.7
        // is cut to 5 before the value rules apply.
        if (value.isDouble())
            return SettingsValueRules::normalise(definition.key, SettingsDefinitions::typed(definition, value.toDouble()));
        break;
    case SettingType::text:
        if (value.isString())
            return SettingsValueRules::normalise(definition.key, value.toString());
        break;
    }
    return std::nullopt;
}
