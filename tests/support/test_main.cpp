// The test program's main: a GUI application object (offscreen unless told otherwise), so that event
// loops, networking and QML all work in tests, and a temporary home, so that no test touches the user's
// own data.
#include "temporary_home.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TemporaryHome home;
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
