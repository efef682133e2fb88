import QtQuick
import Orvik

// A Behavior that reduced motion switches off. Switched off while its animation runs, the property
// takes its end value at once rather than moving on to it.
Behavior {
    id: behavior
    enabled: !AppMotion.reduced
    onEnabledChanged: {
        if (!enabled && animation && animation.running)
            AppMotion.settle(targetProperty.object, targetProperty.name, targetValue)
    }
}
