// Only the thread that made a window can destroy it on Windows: no other process takes it away without
// the WM_CLOSE that the window handles, so there is nothing to watch here.
#include "host_platform.h"

namespace host {

struct NativeWindowLossWatch::State {};

NativeWindowLossWatch::NativeWindowLossWatch(void *, std::function<void()>) {}

NativeWindowLossWatch::~NativeWindowLossWatch() = default;

} // namespace host
