// The application library's entry point: the host calls it once the window exists.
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
