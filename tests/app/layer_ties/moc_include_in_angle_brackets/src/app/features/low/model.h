/*
 * Names the screen header for moc through Q_MOC_INCLUDE, in angle brackets.
 */
#pragma once

class Model {
    Q_MOC_INCLUDE(<features/high/screen.h>)
};
