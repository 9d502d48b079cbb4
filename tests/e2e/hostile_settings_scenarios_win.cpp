// Settings files copied between laptops: cut short anywhere, several GB
// long, or holding values no dialog would have let through. The window
// starts and shows what the file holds, Opens still end in a chart, and End
// still writes a settings file that reads back.
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <set>
#include <thread>

#include "numbers/number_text.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "tests/e2e/hostile_files_win.h"
#include "tests/e2e/open_outcome_win.h"
#include "tests/e2e/scenario_library_win.h"

using namespace e2e;
using vorna::Settings;

namespace {

constexpr std::size_t kImageSize = vorna::kSettingsImageSize;

// The record with every field set, folders included, so that a cut
// anywhere leaves part of a value.
Settings FilledRecord() {
  Settings record = vorna::DefaultSettings();
  record.ReservedPath = vorna::FolderFieldOf("C:\\VORNA\\");
  record.TestFileFolderField = vorna::FolderFieldOf("C:\\users\\");
  record.BmpFolderField = vorna::FolderFieldOf("C:\\");
  return record;
}

// Texts the main window's boxes must show for `record`, in box order.
std::string MainWindowTexts(const Settings& record) {
  std::string texts;
  for (const vorna::SettingsField* field : vorna::FieldsEditedIn(vorna::EditedIn::MainWindow)) {
    texts += vorna::NumberText(record.*field->number) + "|";
  }
  return texts;
}

std::string ShownTexts(const Program& program) {
  std::string texts;
  for (const vorna::SettingsField* field : vorna::FieldsEditedIn(vorna::EditedIn::MainWindow)) {
    texts += program.Text(field->boxId) + "|";
  }
  return texts;
}

// Every length at which a cut falls on a field's edge or one byte either
// side of it, and the lengths around the record's end. Starting the window
// for each of the 1001 lengths from 0 to 1000 would take far too long; a
// cut between two edges reads like the cuts at them, since every field is
// read by the same rule from the table.
std::set<std::size_t> LengthsAtFieldEdges() {
  std::set<std::size_t> lengths = {0, kImageSize - 1, kImageSize, kImageSize + 1, 1000};
  for (const vorna::SettingsField& field : vorna::SettingsFieldTable()) {
    if (field.offset > 0) lengths.insert(field.offset - 1);
    lengths.insert(field.offset);
    lengths.insert(field.offset + 1);
  }
  return lengths;
}

struct SettingsRun {
  std::string label;
  std::string file;  // the settings file's bytes
  std::unique_ptr<WorkFolder> folder;
  std::unique_ptr<Program> program;
};

// Starts one program per run at once, each in its own folder beside its
// settings file, and waits for all their windows.
void StartAll(std::vector<SettingsRun>& runs, std::size_t first, std::size_t count) {
  std::vector<std::exception_ptr> failures(count);
  std::vector<std::thread> starters;
  for (std::size_t i = 0; i < count; ++i) {
    SettingsRun& run = runs[first + i];
    run.folder = std::make_unique<WorkFolder>("settings-" + std::to_string(first + i));
    WriteFileBytes(run.folder->File(vorna::kSettingsFileName), run.file);
    starters.emplace_back([&run, &failure = failures[i]] {
      try {
        run.program = std::make_unique<Program>(run.folder->path());
      } catch (...) {
        failure = std::current_exception();
      }
    });
  }
  for (std::thread& starter : starters) starter.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// The window shows the values the file holds (zero past its end), and End
// writes the 952 bytes of that record over the file's start, keeping any
// bytes after them.
void CheckShownAndSaved(SettingsRun& run) {
  const Settings loaded = vorna::SettingsFromImage(run.file);
  const std::string shown = ShownTexts(*run.program);
  run.program->Click(kEndButton);
  DWORD exitCode = 99;
  const bool ended = run.program->WaitForExit(20000, &exitCode) && exitCode == 0;
  std::string expectedFile = vorna::SettingsImage(loaded);
  if (run.file.size() > kImageSize) expectedFile += run.file.substr(kImageSize);
  const std::string saved = ReadFileBytes(run.folder->File(vorna::kSettingsFileName));
  if (shown != MainWindowTexts(loaded)) {
    throw ScenarioFailure("FAILED: " + run.label + ": boxes show " + shown + ", expected " +
                          MainWindowTexts(loaded));
  }
  Check(ended && saved == expectedFile, run.label + ": boxes shown, End wrote the record");
}

std::string ReadStart(const std::string& path, std::size_t count) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes(count, '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(count), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}

std::uint64_t SizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

const char* const kAnalysedSamples[] = {
    "system_noise.txt",        "pulse_response.txt",        "geophone_resistance.txt",
    "geophone_leakage.txt",    "ground_noise.txt",          "geophone_pulse.txt",
    "crossfeed_isolation.txt", "channel_gain_matching.txt", "common_mode_rejection.txt",
    "dc_offset.txt",           "dynamic_range.txt",         "distortion.txt"};

}  // namespace

SCENARIO(settings_files_cut_at_every_field_edge_or_of_noise_start_and_end) {
  const std::string image = vorna::SettingsImage(FilledRecord()) + NoiseBytes(48, 7);
  std::vector<SettingsRun> runs;
  for (std::size_t length : LengthsAtFieldEdges()) {
    runs.push_back({"length " + std::to_string(length), image.substr(0, length), nullptr, nullptr});
  }
  runs.push_back({"1000 bytes of noise", NoiseBytes(1000, 1000), nullptr, nullptr});
  // Eight programs at a time: their starts overlap what the driver waits for.
  constexpr std::size_t kAtOnce = 8;
  for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
    const std::size_t count = std::min(kAtOnce, runs.size() - first);
    StartAll(runs, first, count);
    for (std::size_t i = first; i < first + count; ++i) {
      CheckShownAndSaved(runs[i]);
      runs[i].program.reset();
      runs[i].folder.reset();
    }
  }
}

SCENARIO(settings_file_of_several_gigabytes_is_read_and_written_at_its_start) {
  WorkFolder working("huge-settings");
  WorkFolder reports("huge-settings-reports");
  const std::string settings = working.File(vorna::kSettingsFileName);
  const std::uint64_t size = 5ull << 30;
  MakeSparseFile(settings, vorna::SettingsImage(vorna::DefaultSettings()), size);
  Program program(working.path());
  CheckEqual(ShownTexts(program), MainWindowTexts(vorna::DefaultSettings()), "the defaults shown");
  OpenAndCheck(program, CopySample("geophone_resistance.txt", reports), OpenOutcome::Chart(true, true),
               "a report");
  program.Click(kEndButton);
  DWORD exitCode = 99;
  Check(program.WaitForExit(20000, &exitCode) && exitCode == 0, "End ends the program with code 0");
  Check(ReadStart(settings, kImageSize + 16) ==
            vorna::SettingsImage(DefaultsAfterOpenIn(reports.path())) + std::string(16, '\0'),
        "End wrote the record over the file's first 952 bytes");
  Check(SizeOf(settings) == size, "the file keeps its size of 5 GB");
}

// Values no dialog would let through, each where an analysis or the chart
// uses it: not numbers, infinities, the largest and smallest floats,
// display ranges of no width or upside down, a bar count far too large,
// and folder fields of bytes no folder name has.
SCENARIO(settings_of_values_no_dialog_allows_still_give_charts_and_end_writes_them) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float largest = std::numeric_limits<float>::max();
  const float smallest = std::numeric_limits<float>::denorm_min();
  Settings record = vorna::DefaultSettings();
  const std::string noise = NoiseBytes(vorna::kFolderFieldSize, 256);
  std::copy(noise.begin(), noise.end(), record.ReservedPath.begin());
  record.TestFileFolderField.fill('\xFF');
  record.BmpFolderField.fill('\\');
  record.GeoResLimitLow = nan;
  record.GeoResLimitHigh = inf;
  record.GeoResDisplayLow = -inf;
  record.GeoResDisplayHigh = inf;
  record.GeoLkgLimit = -largest;
  record.GeoLkgDisplayLow = largest;
  record.GeoLkgDisplayHigh = -largest;
  record.GeoPulseLimitLow = smallest;
  record.GeoPulseLimitHigh = -smallest;
  record.GeoPulseDisplayLow = 0.5f;
  record.GeoPulseDisplayHigh = 0.5f;
  record.GndNoiseLimitHigh = nan;
  record.GndNoiseDisplayLow = nan;
  record.GndNoiseDisplayHigh = nan;
  record.SysNoiseLimitHigh = nan;
  record.SysNoiseDisplayLow = nan;
  record.SysNoiseDisplayHigh = nan;
  record.SysPulseLimitLow = -inf;
  record.SysPulseLimitHigh = inf;
  record.SysPulseDisplayLow = -inf;
  record.SysPulseDisplayHigh = inf;
  record.CrossfeedLimit = smallest;
  record.CrossfeedDisplayLow = 1e30f;
  record.CrossfeedDisplayHigh = 1e30f;
  record.GainMatchLimitLow = 1;
  record.GainMatchLimitHigh = -1;
  record.GainMatchDisplayLow = 1;
  record.GainMatchDisplayHigh = -1;
  record.CmrrDisplayLow = -largest;
  record.CmrrDisplayHigh = largest;
  record.DcOffsetDisplayLow = 0;
  record.DcOffsetDisplayHigh = smallest;
  record.DynRangeLimitLow = nan;
  record.DynRangeDisplayLow = -0.0f;
  record.DynRangeDisplayHigh = 0.0f;
  record.DistortionLimitHigh = 1e-38f;
  record.DistortionDisplayLow = 0;
  record.DistortionDisplayHigh = 1e38f;
  record.HistogramBars = std::numeric_limits<std::int32_t>::max();

  WorkFolder working("odd-settings");
  WorkFolder reports("odd-settings-reports");
  WriteFileBytes(working.File(vorna::kSettingsFileName), vorna::SettingsImage(record));
  Program program(working.path());
  CheckEqual(ShownTexts(program), MainWindowTexts(record), "the boxes show the file's values");
  for (const char* sample : kAnalysedSamples) {
    OpenAndCheck(program, CopySample(sample, reports), OpenOutcome::AnyChart(), sample);
  }
  // The bitmap dialog starts in the folder field's odd text all the same.
  program.Click(kBmpButton);
  program.CancelFileDialog("Save BMP File");
  Check(program.Answers(), "the bitmap dialog came and went");

  // An Open takes the main window's boxes into the record as numbers read
  // from their texts, and an analysis sets a bar count outside 10..30 to
  // 20; every other field is written back as it was read.
  Settings expected = record;
  expected.HistogramBars = 20;
  for (const vorna::SettingsField* field : vorna::FieldsEditedIn(vorna::EditedIn::MainWindow)) {
    expected.*field->number = static_cast<float>(vorna::TextNumber(program.Text(field->boxId)));
  }
  expected.TestFileFolderField = vorna::FolderFieldOf(reports.path());
  EndWritesSettings(program, working, expected);
}
