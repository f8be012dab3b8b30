#pragma once
// Waits on a source's connection until an answer has come, for as long as it takes, or until
// the watcher is asked to stop. A compositor or a bus under load may answer after seconds;
// waiting on the watcher's thread costs the program nothing meanwhile.
#include "TActivitySource.h"

// Waits on ASource and on AStopFd until ADone is true; false when AStopFd became readable or
// the connection was lost first.
bool WaitForAnswer(IActivitySource& ASource, const bool& ADone, int AStopFd);
// AStopFd is readable: the watcher is being stopped.
bool StopAsked(int AStopFd);
