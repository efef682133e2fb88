#pragma once

// What a view asks the player route to play, carried from the view that opens the player to the route
// page, its gate and the player screen.
#include "features/player/presentation/screen/player_screen_fields.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PlayerRouteArguments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the views that open the player")

public:
    explicit PlayerRouteArguments(PlayerRouteInputs inputs, QObject *parent = nullptr)
        : QObject(parent), m_inputs(std::move(inputs))
    {
    }

    const PlayerRouteInputs &inputs() const { return m_inputs; }

private:
    PlayerRouteInputs m_inputs;
};
