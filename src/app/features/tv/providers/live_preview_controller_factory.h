#pragma once

// Where the live channel list gets its preview controller, made on first need ("livePreviewControllerFactory").
// By default a controller with the default player and buffer; a check may make its own players.
#include "core/providers/provider.h"
#include "features/tv/data/live_preview_controller.h"

class LivePreviewControllerFactory : public QObject {
    Q_OBJECT

public:
    using Create = std::function<std::unique_ptr<LivePreviewController>()>;

    explicit LivePreviewControllerFactory(Create create);

    std::unique_ptr<LivePreviewController> create() const { return m_create(); }
    // A controller owned by `owner`, which disposes it when it goes.
    Q_INVOKABLE LivePreviewController *createFor(QObject *owner) const;
    void setCreate(Create create) { m_create = std::move(create); }

private:
    Create m_create;
};

extern const Provider<LivePreviewControllerFactory> livePreviewControllerFactoryProvider;
