#pragma once

// The hint bubble that teaches the long press for replays: considered once in the life of the channel
// list, never in the compact form, shown at most 3 times over all launches and never again once the user
// has opened the replays of a channel from the list. A shown bubble goes after 4 s or on a tap; each
// time-out removes only the bubble it was started for.
#include "core/utils/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class PreferencesStore;

class ReplayTooltipGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Live TV screen model makes it")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static inline const QString kShownCountKey = QStringLiteral("replay_tooltip_shown_count");
    static inline const QString kDismissedKey = QStringLiteral("replay_tooltip_dismissed");
    static constexpr int kMaxShows = 3;
    static constexpr std::chrono::seconds kTimeout{4};

    // Without preferences the bubble never shows.
    ReplayTooltipGate(PreferencesStore *preferences, Clock &clock, QObject *parent = nullptr);
    ~ReplayTooltipGate() override;

    bool considered() const { return m_considered; }
    bool shown() const { return m_entry != 0; }
    // `stillShown` tells whether the list is still on screen when the bubble would appear.
    void maybeShow(bool compact, const std::function<bool()> &stillShown);
    // The bubble goes; the preferences stay as they are.
    Q_INVOKABLE void dismiss();
    // The replays of a channel were opened from the list: the bubble goes and never comes back.
    void replayOpened();

signals:
    void shownChanged();

private:
    PreferencesStore *m_preferences;
    Clock &m_clock;
    bool m_considered = false;
    quint64 m_entry = 0;
    quint64 m_lastEntry = 0;
    std::unique_ptr<ClockTimer> m_timeout;
};
