/*
 * Builds the hostile inputs the scenarios feed the program: report text in the recorder's layout,
 * repeatable noise, and sparse files extended far past their written bytes. It also provides two
 * guards whose lifetime holds a state. LockedFile keeps a file open without sharing from
 * construction to destruction. UnwritableFolder adds the host's immutable flag, through Wine's
 * path conversion and chattr, and probes with a throwaway file until the folder refuses it.
 * Failing to build an input throws ScenarioFailure.
 */
#include "tests/e2e/hostile_files_win.h"

#include <winioctl.h>

#include <cstdio>

#include "tests/e2e/scenario_library_win.h"

namespace e2e {

std::string ReportText(const std::string& testName, const std::vector<ReportRow>& rows,
                       const std::string& lineEnd) {
  std::string text;
  for (const char* line : {"VORNA seismic recorder", "V.ORNA-4 SYSTEM TEST", "", "Crew : 7    Line : 1204",
                           "M/D/Y : 03/14/2026"}) {
    text += line + lineEnd;
  }
  text += "TEST Name : " + testName + "          Mode : Field" + lineEnd + lineEnd;
  text += "Seq   Box     Ch 1      Ch 2      Ch 3      Ch 4" + lineEnd;
  int sequence = 0;
  for (const ReportRow& row : rows) {
    char start[32];
    // The sequence number starts at 1 and is left-aligned in four columns, the box in six, so row
    // one with box "501" begins "  1     501   ".
    std::snprintf(start, sizeof(start), "  %-4d  %-6s", ++sequence, row.box.c_str());
    text += start;
    for (const std::string& channel : row.channels) {
      // Each field is right-aligned to eight characters after two blanks, so "900.0" gets three
      // leading blanks; a field longer than eight, such as ten thousand nines, is written whole.
      text += "  " + std::string(channel.size() < 8 ? 8 - channel.size() : 0, ' ') + channel;
    }
    text += lineEnd;
  }
  return text;
}

const std::vector<ReportRow>& InSpecRows() {
  static const std::vector<ReportRow> rows = {{"501", {"900.0", "905.2", "910.0", "899.5"}},
                                              {"502", {"850.0", "860.0", "870.0", "880.0"}}};
  return rows;
}

std::string NoiseBytes(std::size_t count, std::uint32_t seed) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) {
    // A linear congruential step whose unsigned arithmetic wraps modulo 2^32, keeping only the top
    // byte: from seed 0 the state becomes 1013904223 (0x3C6EF35F), giving byte 0x3C.
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

void MakeSparseFile(const std::string& path, const std::string& head, std::uint64_t size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw ScenarioFailure("cannot create " + path);
  DWORD ignored = 0;
  // The result is ignored, so where the file system has no sparse files the file is still
  // extended, with real zeros.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  DWORD written = 0;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // Each step runs only if the one before succeeded; the end is moved after the head is written,
  // so a `size` below the head's length cuts the head short.
  const bool made = WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &written, nullptr) &&
                    written == head.size() && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) &&
                    SetEndOfFile(file);
  CloseHandle(file);
  if (!made) throw ScenarioFailure("cannot extend " + path);
}

// Share mode 0 makes every other open of the file fail while the handle lives; OPEN_EXISTING makes
// a missing file throw rather than be created.
LockedFile::LockedFile(const std::string& path)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr)) {
  if (handle_ == INVALID_HANDLE_VALUE) throw ScenarioFailure("cannot hold " + path);
}

LockedFile::~LockedFile() { CloseHandle(handle_); }

namespace {

// The host's path of a Windows path, through Wine's own conversion.
std::string HostPath(const std::string& path) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  auto convert = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) throw ScenarioFailure("not running under Wine: no host path for " + path);
  std::wstring wide(path.begin(), path.end());
  char* converted = convert(wide.c_str());
  if (converted == nullptr) throw ScenarioFailure("no host path for " + path);
  std::string host = converted;
  // The converted name lives on the process heap and is freed once copied.
  HeapFree(GetProcessHeap(), 0, converted);
  return host;
}

// Runs the host's chattr on `folder`. Wine starts host programs but gives
// no handle to wait on: the caller waits for the effect instead.
void RunChattr(const std::string& flag, const std::string& folder) {
  // CreateProcessA may write into its command line, hence the string's writable buffer.
  std::string commandLine = "/usr/bin/chattr " + flag + " \"" + HostPath(folder) + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA("Z:\\usr\\bin\\chattr", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    throw ScenarioFailure("cannot run chattr");
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
}

// True when a new file can be made in `folder` (it is deleted again).
bool AcceptsNewFile(const std::string& folder) {
  const std::string probe = folder + "write-probe.tmp";
  // CREATE_NEW also fails when an earlier probe was left behind, which reads as refusal.
  HANDLE file = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  DeleteFileA(probe.c_str());
  return true;
}

}  // namespace

UnwritableFolder::UnwritableFolder(const std::string& folder) : folder_(folder) {
  SetFileAttributesA(folder_.c_str(), FILE_ATTRIBUTE_READONLY);
  RunChattr("+i", folder_);
  // chattr is not awaited, so the probe is retried until refused; on giving up the flag is cleared
  // here, because a throwing constructor means the destructor never runs.
  if (!WaitFor([&] { return !AcceptsNewFile(folder_); }, 10000)) {
    RunChattr("-i", folder_);
    throw ScenarioFailure("the folder " + folder_ + " still accepts new files");
  }
}

UnwritableFolder::~UnwritableFolder() {
  // A failing chattr is swallowed since a destructor must not throw; the probe below still reports
  // the outcome.
  try {
    RunChattr("-i", folder_);
  } catch (const ScenarioFailure&) {
  }
  if (!WaitFor([&] { return AcceptsNewFile(folder_); }, 10000)) {
    std::printf("  warning: %s still refuses new files (chattr -i it by hand)\n", folder_.c_str());
  }
  SetFileAttributesA(folder_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace e2e
