// What the program needs to know of the window system it runs on.
#pragma once

namespace almanacco {

// Whether a window manager looks after the top-level windows: it maximizes a
// window that asks for it, places new windows and hands them the focus. False
// only on X with no window manager running (no EWMH check window on the root);
// true on every other platform, which does those things by itself.
bool gestore_di_finestre_presente();

}  // namespace almanacco
