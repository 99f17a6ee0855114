#pragma once

// What a stretch of the program costs the system: its CPU time, its context
// switches and, under Wine, the CPU time and context switches of the
// prefix's wineserver, which does part of every message's work. Wine's Z:
// drive gives the host's /proc; without it (on Windows itself) the figures
// that come from there are -1.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace zk::bench {

inline double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

// Voluntary and involuntary switches of one task's status file.
inline long long SwitchesIn(const std::string& statusPath) {
  std::ifstream in(statusPath);
  std::string line;
  long long total = 0;
  bool found = false;
  while (std::getline(in, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      total += std::atoll(line.substr(line.find(':') + 1).c_str());
      found = true;
    }
  }
  return found ? total : -1;
}

// Every thread of a process, from its /proc directory ("Z:\proc\1234\").
inline long long ContextSwitches(const std::string& procDir) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((procDir + "task\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return -1;
  long long total = 0;
  bool any = false;
  do {
    if (entry.cFileName[0] == '.') continue;
    const long long n = SwitchesIn(procDir + "task\\" + entry.cFileName + "\\status");
    if (n >= 0) {
      total += n;
      any = true;
    }
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return any ? total : -1;
}

// The /proc directory of a process of this prefix (other prefixes on the host
// have their own) whose command name starts with `command`, or "".
inline std::string FindPrefixProcessDir(const std::string& command) {
  char prefix[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
  if (length == 0 || length >= sizeof prefix) return {};
  const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA("Z:\\proc\\*", &entry);
  if (find == INVALID_HANDLE_VALUE) return {};
  std::string found;
  do {
    const std::string dir = std::string("Z:\\proc\\") + entry.cFileName + "\\";
    if (std::string(entry.cFileName).find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(dir + "comm");
    std::string name;
    if (!std::getline(comm, name) || name.rfind(command, 0) != 0) continue;
    std::ifstream env(dir + "environ", std::ios::binary);
    const std::string variables((std::istreambuf_iterator<char>(env)), std::istreambuf_iterator<char>());
    if (('\0' + variables).find('\0' + wanted) != std::string::npos) found = dir;
  } while (found.empty() && FindNextFileA(find, &entry));
  FindClose(find);
  return found;
}

inline std::string FindWineServerDir() { return FindPrefixProcessDir("wineserver"); }

// This process as the host sees it. Z:\proc\self would be the wineserver,
// which opens the files of Wine's processes; the host names a Wine process
// after its exe, cut to the 15 characters of a command name.
inline std::string FindOwnProcessDir() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return {};
  std::string name(path, length);
  name = name.substr(name.find_last_of("\\/") + 1);
  return FindPrefixProcessDir(name.substr(0, 15));
}

inline double ProcCpuMs(const std::string& procDir) {
  if (procDir.empty()) return -1;
  std::ifstream in(procDir + "stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i)
    if (i >= 12) ticks += std::atof(field.c_str());
  return ticks * 10.0;  // 100 clock ticks per second
}

struct Costs {
  double cpuMs = 0;
  long long switches = 0;
  double serverCpuMs = 0;
  long long serverSwitches = 0;

  Costs operator-(const Costs& o) const {
    return {cpuMs - o.cpuMs, switches - o.switches, serverCpuMs - o.serverCpuMs,
            serverSwitches - o.serverSwitches};
  }
  Costs& operator+=(const Costs& o) {
    cpuMs += o.cpuMs;
    switches += o.switches;
    serverCpuMs += o.serverCpuMs;
    serverSwitches += o.serverSwitches;
    return *this;
  }
};

// Reads the figures now; the directories are looked up once.
inline Costs CostsSoFar() {
  static const std::string self = FindOwnProcessDir();
  static const std::string server = FindWineServerDir();
  return {ProcessCpuMs(), self.empty() ? -1 : ContextSwitches(self), ProcCpuMs(server),
          server.empty() ? -1 : ContextSwitches(server)};
}

}  // namespace zk::bench
