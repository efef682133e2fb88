// orvik-backend-holder-child: starts a development backend as a test does, prints "backend <pid>" and
// waits until it is killed, so that a test can see the backend end with the program that started it.
#include "dev_backend_process.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    DevBackendProcess backend;
    std::printf("backend %lld\n", static_cast<long long>(backend.processId()));
    std::fflush(stdout);
    return application.exec();
}
