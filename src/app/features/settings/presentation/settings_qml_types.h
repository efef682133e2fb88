#pragma once

// Makes the settings' C++ types known to the views of the Orvik module.
void registerSettingsQmlTypes();
