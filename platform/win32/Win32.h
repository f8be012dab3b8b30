#pragma once
// <windows.h> for the Win32 platform's sources, included after the program's own headers. Its
// macros that rename functions by character set (SendMessage to SendMessageW, ...) would rename
// the services' methods of the same name, so they go: these sources call the W functions by name.
// The message numbers it defines have the values Types.h gives them.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef BroadcastSystemMessage
#undef CreateMutex
#undef PostMessage
#undef RegisterWindowMessage
#undef ReplaceFile
#undef SendMessage
#undef ShellExecute
