/*
 * Creates a session around a fresh native one and returns it once it is initialized. If that
 * fails, the session is disposed before the original error goes on to the caller.
 */
#include "features/trailers/data/engine_trailer_media_adapter.h"

#include "features/trailers/data/engine_trailer_media_session.h"

EngineTrailerMediaAdapter::EngineTrailerMediaAdapter(std::shared_ptr<TrailerNativeMediaFactory> nativeFactory, Clock &clock,
                                                     std::chrono::milliseconds playLimit)
    : m_nativeFactory(std::move(nativeFactory))
    , m_clock(clock)
    , m_playLimit(playLimit)
{
}

QCoro::Task<std::shared_ptr<TrailerMediaSession>> EngineTrailerMediaAdapter::open(TrailerMediaRequest request)
{
    auto session = std::make_shared<EngineTrailerMediaSession>(m_nativeFactory->create(), request.videoUrl, request.audioUrl, m_clock,
                                                               m_playLimit);
    // C++ does not allow co_await inside a catch handler, so the error is stored and the disposal
    // is awaited after the handler has ended.
    std::exception_ptr failure;
    try {
        co_await session->initialize(request.volume);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            co_await session->dispose();
        } catch (...) {
            // The failure to open is what the caller needs to know.
        }
        std::rethrow_exception(failure);
    }
    co_return session;
}
