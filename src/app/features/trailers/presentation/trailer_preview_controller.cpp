/*
 * Keeps one chain of stop tasks: stop() adds the attached preview's stop, detach() adds the one a
 * leaving preview hands over, and chain() links each behind the tail. With nothing attached,
 * stop() still returns the tail, so a caller also waits for a preview that has already left.
 */
#include "features/trailers/presentation/trailer_preview_controller.h"

#include "features/trailers/presentation/trailer_preview_player.h"

namespace {

QCoro::Task<> after(SharedTask<> previous, SharedTask<> next)
{
    try {
        co_await previous;
    } catch (...) {
    }
    co_await next;
}

QCoro::Task<> nothing()
{
    co_return;
}

} // namespace

TrailerPreviewController::TrailerPreviewController(QObject *parent)
    : QObject(parent)
    , m_stopChain(SharedTask<>::start(nothing()))
{
}

void TrailerPreviewController::chain(SharedTask<> next)
{
    m_stopChain = SharedTask<>::start(after(m_stopChain, std::move(next)));
}

QCoro::Task<> TrailerPreviewController::stop()
{
    if (m_preview)
        chain(m_preview->stop(true));
    return m_stopChain.task();
}

void TrailerPreviewController::requestStop()
{
    // The pointer and task are parameters, not captures, because the lambda object dies before its
    // coroutine ends.
    [](QPointer<TrailerPreviewController> self, QCoro::Task<> stopping) -> QCoro::Task<> {
        try {
            co_await std::move(stopping);
        } catch (...) {
        }
        if (self)
            emit self->stopped();
    }(QPointer(this), stop());
}

void TrailerPreviewController::attach(TrailerPreviewPlayer *preview)
{
    m_preview = preview;
}

void TrailerPreviewController::detach(TrailerPreviewPlayer *preview, SharedTask<> stopped)
{
    // A preview that was already replaced must not clear its successor, yet its stop still joins
    // the chain.
    if (m_preview == preview)
        m_preview = nullptr;
    chain(std::move(stopped));
}
