// The window's X connection watched for its end from outside: a window destroyed by another
// client, or the connection cut (a window manager's kill), ends the program as the break key
// does, without the X library's error report and exit status 1.
#pragma once

#include <atomic>

namespace trafo {

// Takes the X library's error handlers over for the rest of the process; call before the
// video system starts, so that its own handler passes errors on to these, and so that these
// are back in place while it closes its connections. Errors that do not concern a gone
// window still reach the library's own handler.
void watchXConnection(std::atomic<bool>& breakFlag);

}  // namespace trafo
