/*
 * Wraps a replaceable creation function and hands out its controllers as unique pointers or as
 * children of a QObject.
 */
#include "features/tv/providers/live_preview_controller_factory.h"

#include "core/providers/provider_container.h"

LivePreviewControllerFactory::LivePreviewControllerFactory(Create create)
    : m_create(std::move(create))
{
}

LivePreviewController *LivePreviewControllerFactory::createFor(QObject *owner) const
{
    std::unique_ptr<LivePreviewController> controller = create();
    controller->setParent(owner);
    return controller.release();
}

const Provider<LivePreviewControllerFactory> livePreviewControllerFactoryProvider(
    [](ProviderRef &ref) {
        // The clock is captured by pointer because the function runs long after this call; the
        // clock must outlive the factory.
        Clock *clock = &ref.clock();
        return std::make_unique<LivePreviewControllerFactory>([clock] { return std::make_unique<LivePreviewController>(*clock); });
    },
    ProviderLifetime::keepForProcess);
