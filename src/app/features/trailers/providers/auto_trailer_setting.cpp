/*
 * Serves a boolean from memory and saves changes through an injected Store. setValue() numbers
 * each write and links it behind m_writeChain; write() waits its turn, calls the store and lets
 * show() change the visible value only while its number is the latest. After a failed write it
 * reloads the store, shows what that holds and passes the failure on.
 */
#include "features/trailers/providers/auto_trailer_setting.h"

#include "core/services/diagnostics_logger.h"
#include "core/storage/preferences_store.h"

#include <QPointer>

#include <stdexcept>

namespace {

QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

// The functions keep a reference to `preferences`, which must outlive the Store and its copies.
AutoTrailerSettingNotifier::Store AutoTrailerSettingNotifier::preferencesStore(PreferencesStore &preferences)
{
    return Store{
        [&preferences] { return preferences.getBool(kKey); },
        [&preferences](bool value) -> QCoro::Task<bool> {
            const std::optional<bool> before = preferences.getBool(kKey);
            try {
                preferences.setBool(kKey, value);
            } catch (...) {
                // A refused save leaves the value in memory: what the store held comes back, and the
                // refusal reaches the caller.
                try {
                    if (before)
                        preferences.setBool(kKey, *before);
                    else
                        preferences.remove(kKey);
                } catch (...) {
                }
                throw;
            }
            co_return true;
        },
        []() -> QCoro::Task<> { co_return; },
    };
}

AutoTrailerSettingNotifier::AutoTrailerSettingNotifier(Store store, QObject *parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_enabled(m_store.read().value_or(true))
    , m_writeChain(SharedTask<>::start(nothing()))
{
}

QCoro::Task<> AutoTrailerSettingNotifier::setValue(bool value)
{
    const quint64 generation = ++m_writeGeneration;
    m_writeChain = SharedTask<>::start(write(m_writeChain, value, generation));
    return m_writeChain.task();
}

QCoro::Task<> AutoTrailerSettingNotifier::write(SharedTask<> previous, bool value, quint64 generation)
{
    const QPointer<AutoTrailerSettingNotifier> self(this);
    try {
        co_await previous;
    } catch (...) {
        // A failed write does not hold up the next one.
    }
    if (!self)
        co_return;
    // A copy, so the write and a reload can go on if the notifier is destroyed meanwhile.
    const Store store = m_store;
    std::exception_ptr failure;
    try {
        if (!co_await store.write(value))
            throw std::runtime_error("Failed to persist auto trailer setting");
    } catch (...) {
        // Kept for later because a coroutine cannot co_await inside a catch block, and the reload
        // has to be awaited.
        failure = std::current_exception();
    }
    if (!failure) {
        // After setValue(false) and setValue(true), the writes carry 1 and 2. The first is stored,
        // but 1 is no longer the latest, so only the second is shown.
        if (self && generation == m_writeGeneration)
            show(value);
        co_return;
    }
    bool reloaded = false;
    try {
        co_await store.reload();
        reloaded = true;
    } catch (const std::exception &error) {
        DiagnosticsLogger::developerLog(QStringLiteral("AutoTrailerSettingNotifier"),
                                        QStringLiteral("Failed to reload auto trailer setting after a write failure: %1")
                                            .arg(QString::fromUtf8(error.what())));
    }
    if (reloaded && self && generation == m_writeGeneration)
        show(store.read().value_or(true));
    std::rethrow_exception(failure);
}

void AutoTrailerSettingNotifier::show(bool value)
{
    if (m_enabled == value)
        return;
    m_enabled = value;
    emit enabledChanged();
}

bool supportsAutoTrailerPreview(bool isDesktopLayout)
{
    return isDesktopLayout;
}
