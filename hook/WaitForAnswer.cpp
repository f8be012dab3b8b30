#include "WaitForAnswer.h"

#include <cerrno>

bool WaitForAnswer(IActivitySource& ASource, const bool& ADone, int AStopFd) {
  while (!ADone) {
    int Timeout = -1;
    pollfd Fds[2] = {ASource.PrepareWait(Timeout), {AStopFd, POLLIN, 0}};
    int Result = 0;
    do {
      Result = poll(Fds, 2, Timeout);
    } while (Result < 0 && errno == EINTR);
    if (Result < 0 || (Fds[1].revents & POLLIN)) {
      ASource.CancelWait();
      return false;
    }
    if (!ASource.Dispatch(Result > 0 ? Fds[0].revents : 0)) {
      return false;
    }
  }
  return true;
}

bool StopAsked(int AStopFd) {
  pollfd Stop = {AStopFd, POLLIN, 0};
  return poll(&Stop, 1, 0) > 0;
}
