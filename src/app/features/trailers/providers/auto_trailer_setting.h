#pragma once

// Whether the home screen plays trailer previews by itself ("auto_trailer_enabled", true when
// absent). Writes queue one after another; the state follows the store only once it has answered,
// and a write overtaken by a later one never changes it.
#include "core/concurrency/shared_task.h"

#include <QObject>

#include <functional>
#include <optional>

class PreferencesStore;

class AutoTrailerSettingNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    static inline const QString kKey = QStringLiteral("auto_trailer_enabled");

    struct Store {
        std::function<std::optional<bool>()> read;
        // False when the store refused the value without an error.
        std::function<QCoro::Task<bool>(bool)> write;
        // Reads the store again from disk.
        std::function<QCoro::Task<>()> reload;
    };
    static Store preferencesStore(PreferencesStore &preferences);

    explicit AutoTrailerSettingNotifier(Store store, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    // Completes once the value is stored; fails with the storing error.
    QCoro::Task<> setValue(bool value);

signals:
    void enabledChanged();

private:
    QCoro::Task<> write(SharedTask<> previous, bool value, quint64 generation);
    void show(bool value);

    Store m_store;
    bool m_enabled = true;
    quint64 m_writeGeneration = 0;
    SharedTask<> m_writeChain;
};

// Trailer previews start by themselves only on the desktop layout.
bool supportsAutoTrailerPreview(bool isDesktopLayout);
