#pragma once
// What /proc tells about a process: its CPU time, its thread's scheduling and its peak resident
// memory.
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

// utime + stime of all threads of APid, in seconds; -1 when it cannot be read.
inline double ProcessCpuSeconds(pid_t APid) {
  const std::string Path = "/proc/" + std::to_string(APid) + "/stat";
  std::FILE* File = std::fopen(Path.c_str(), "r");
  if (!File) {
    return -1;
  }
  char Line[4096] = {};
  const bool Read = std::fgets(Line, sizeof Line, File) != nullptr;
  std::fclose(File);
  // Fields after the command name, which may hold blanks and ends with the last ')'.
  const char* Rest = Read ? std::strrchr(Line, ')') : nullptr;
  unsigned long long UTime = 0;
  unsigned long long STime = 0;
  if (!Rest || std::sscanf(Rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu",
                           &UTime, &STime) != 2) {
    return -1;
  }
  return double(UTime + STime) / double(sysconf(_SC_CLK_TCK));
}

// The calling thread's time on a CPU and time spent runnable, waiting for a CPU, from
// /proc/thread-self/schedstat, in ms; both -1 when it cannot be read. The file stays open and is
// read again from its start, so that a look costs the measured thread no path lookup.
struct TThreadSched {
  double OnCpuMs = -1;
  double WaitingMs = -1;
};
inline TThreadSched ThreadSched() {
  static thread_local const int File = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
  char Text[128] = {};
  if (File < 0 || pread(File, Text, sizeof Text - 1, 0) <= 0) {
    return {};
  }
  unsigned long long OnCpu = 0;
  unsigned long long Waiting = 0;
  const bool Read = std::sscanf(Text, "%llu %llu", &OnCpu, &Waiting) == 2;
  return Read ? TThreadSched{double(OnCpu) / 1e6, double(Waiting) / 1e6} : TThreadSched{};
}

// The peak resident set (VmHWM) of this process, in MiB.
inline double PeakRssMiB() {
  std::FILE* File = std::fopen("/proc/self/status", "r");
  if (!File) {
    return -1;
  }
  char Line[256];
  double KiB = -1;
  while (std::fgets(Line, sizeof Line, File)) {
    if (std::sscanf(Line, "VmHWM: %lf kB", &KiB) == 1) {
      break;
    }
  }
  std::fclose(File);
  return KiB / 1024;
}
