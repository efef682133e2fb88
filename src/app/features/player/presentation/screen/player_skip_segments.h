#pragma once

// The skip button of the intro, the recap and the end credits of a movie or an episode, from the outside
// segment service; and the per-profile player settings the screen reads once when it starts.
#include "features/player/domain/episodes/skip_overlay_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

class EnginePlayerScreenState;
class SkipSegmentsService;

class PlayerSkipSegments : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool visible READ buttonVisible NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit PlayerSkipSegments(EnginePlayerScreenState &screen);
    ~PlayerSkipSegments() override;

    SkipOverlayController &overlay() { return m_overlay; }
    void loadSkipBehaviorSettings();
    QCoro::Task<> loadSkipSegmentsForCurrentMedia();
    void invalidateLoads() { ++m_generation; }
    // The skip setting holds and a prompt is due.
    bool isSkipPromptVisible() const;

    bool buttonVisible() const;
    QString label() const;
    Q_INVOKABLE void press();

signals:
    void changed();

private:
    QCoro::Task<std::optional<QString>> resolveMovieTmdbId();

    EnginePlayerScreenState &m_screen;
    SkipOverlayController m_overlay;
    std::unique_ptr<SkipSegmentsService> m_service;
    int m_generation = 0;
};
