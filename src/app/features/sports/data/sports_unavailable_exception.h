#pragma once

// The one failure of the sports endpoints, with the reason the hub shows a text for.
#include <QString>

#include <stdexcept>

enum class SportsUnavailableReason { network, disabled, upstream, other };

class SportsUnavailableException : public std::runtime_error {
public:
    explicit SportsUnavailableException(SportsUnavailableReason reason);

    SportsUnavailableReason reason() const { return m_reason; }
    static QString reasonName(SportsUnavailableReason reason);

private:
    SportsUnavailableReason m_reason;
};
