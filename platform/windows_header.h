#pragma once

// <windows.h> without its min and max macros (they break std::min, std::max and
// numeric_limits) and without the rarely used parts that slow every build down. Nothing
// elsewhere.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
