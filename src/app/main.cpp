// The application library's entry and stop points: the host calls the first once the window exists,
// the second when the window closes or the system asks the process to end.
#include "app/app_root.h"
#include "engine/engine_handle.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int orvik_app_main(engine::EngineHandle *handle, int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(argv[i]));
    return AppRoot::start(*handle, arguments) ? 0 : 1;
}

extern "C" Q_DECL_EXPORT void orvik_app_stop(engine::EngineHandle *handle, engine::AppStopped onStopped, void *context)
{
    AppRoot::stop(*handle, [onStopped, context](int exitCode) { onStopped(context, exitCode); });
}
