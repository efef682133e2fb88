/*
 * Gathers retired players in one static list and destroys them together from a zero-delay timer,
 * or from a Qt post routine if the application ends first.
 */
#include "features/player/playback/player_retirement.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace {

std::vector<std::unique_ptr<Player>> &waiting()
{
    static std::vector<std::unique_ptr<Player>> players;
    return players;
}

void deleteWaiting()
{
    // Taken out first: a player that goes may let another one go.
    while (!waiting().empty()) {
        std::vector<std::unique_ptr<Player>> players = std::exchange(waiting(), {});
        players.clear();
    }
}

} // namespace

void PlayerRetirement::deleteLater(std::unique_ptr<Player> player)
{
    static const bool atExit = [] {
        qAddPostRoutine(deleteWaiting);
        return true;
    }();
    Q_UNUSED(atExit);
    // Only the first player put into an empty list starts a timer; players added before it fires
    // go with the same one.
    const bool scheduled = !waiting().empty();
    waiting().push_back(std::move(player));
    if (!scheduled)
        QTimer::singleShot(0, QCoreApplication::instance(), deleteWaiting);
}
