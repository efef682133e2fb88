#pragma once

// Trailer native sessions on libmpv: each a player of its own with the shared engine configuration
// and the title "Orvik Player Trailer Preview".
#include "features/trailers/data/trailer_native_media_session.h"

class EngineTrailerNativeMediaFactory final : public TrailerNativeMediaFactory {
public:
    enum class Output { view, headless };
    explicit EngineTrailerNativeMediaFactory(Output output = Output::view);

    // Throws when the engine cannot be used.
    std::unique_ptr<TrailerNativeMediaSession> create() override;

private:
    Output m_output;
};
