#include "tests/fuzz/fuzz_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/file_access.h"
#include "numbers/number_text.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "testfile/analysis.h"
#include "testfile/channel_statistics.h"
#include "testfile/record_fields.h"
#include "testfile/record_pass.h"
#include "testfile/report_format.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/history_file_check.h"
#include "tests/reference/analysis.h"
#include "tests/reference/record_pass.h"
#include "tests/reference/report_reading.h"

namespace vorna::fuzzing {
namespace {

constexpr std::string_view kReportName = "report.txt";

template <typename T>
T ValueFromBytes(std::string_view bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
  return value;
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The whole analysis: never a crash, and counts that agree with each other.
std::string CheckAnalysis(std::string_view bytes) {
  SettingsAndReport input = SplitInput(bytes);
  const AnalysisResult result = reference::AnalyseReport(input.report, input.settings);
  if (result.Outcome != AnalysisOutcome::Analysed) {
    return result.Message.empty() ? "a report not analysed without a message" : "";
  }
  if (result.Statistics.BarCount != CorrectedBarCount(input.settings.HistogramBars)) return "bar count not corrected";
  if (!result.Message.empty()) return "an analysed report with a message";
  if (result.TotalTraces != 4 * result.RecordLines) return "not four values per box";
  const ChannelStatistics& statistics = result.Statistics;
  if (statistics.BarCount < kFewestBars || statistics.BarCount > kMostBars) return "bar count outside 10..30";
  if (statistics.Bars.size() != static_cast<std::size_t>(statistics.BarCount)) return "bar counts size";
  for (const HistogramBar& bar : statistics.Bars) {
    if (bar.Count < 0 || bar.Count > result.TotalTraces) return "a bar count outside 0..values";
  }
  if (statistics.BarWidth < 0) return "negative bar width";  // NaN for a NaN range
  if (statistics.DisplayedCount < 0 || statistics.DisplayedCount > result.TotalTraces) return "displayed count";
  if (statistics.InSpecCount < 0 || statistics.InSpecCount > result.TotalTraces) return "in-spec count";
  if (result.OutOfSpecBoxes.size() > static_cast<std::size_t>(result.RecordLines)) return "more failing boxes than boxes";
  std::int64_t failing = 0;
  for (const OutOfSpecBox& box : result.OutOfSpecBoxes) {
    if (box.Channels.empty()) return "a failing box without a failing channel";
    std::int32_t previous = 0;
    for (const OutOfSpecChannel& channel : box.Channels) {
      if (channel.Channel <= previous || channel.Channel > 4) return "failing channels out of order";
      previous = channel.Channel;
      if (IsInSpecification(channel.Value, result.Type.Limits)) return "a failing channel in specification";
      ++failing;
    }
  }
  if (failing > result.TotalTraces - result.Statistics.InSpecCount) return "more failing channels than values out of spec";
  if (result.OutOfSpecBoxCount != static_cast<std::int64_t>(result.OutOfSpecBoxes.size()))
    return "failing box count differs from the failing boxes";
  const std::string list = OutOfSpecListText(result.TestName, std::string(kReportName), result.OutOfSpecBoxes);
  if (Occurrences(list, "\r\nBox ") != result.OutOfSpecBoxes.size())
    return "list text lines differ from the failing boxes";
  // The same as the plain two-step reading: every record line read on its
  // own, field by field, and then its values counted one by one.
  const reference::RecordPassResult pass =
      reference::RunRecordPass(input.report, result.TestName, std::string(kReportName), result.Type.Limits);
  const ChannelStatistics twoStep = reference::ComputeStatistics(pass.ChannelValues, result.Type.DisplayLow,
                                                      result.Type.DisplayHigh, result.Type.Limits,
                                                      input.settings.HistogramBars);
  if (pass.RecordLines != result.RecordLines) return "record lines differ from the two-step reading";
  if (twoStep.BarCounts() != statistics.BarCounts() || twoStep.DisplayedCount != statistics.DisplayedCount ||
      twoStep.InSpecCount != statistics.InSpecCount) {
    return "counts differ from the two-step reading";
  }
  if (pass.OutOfSpecReport != list) return "list differs from the two-step reading";
  return {};
}

// Reading the report from a file gives what the whole buffer gives.
std::string CheckFileMatchesMemory(std::string_view bytes) {
  SettingsAndReport input = SplitInput(bytes);
  const std::string path = ScratchFilePath("report");
  if (!WriteWholeFile(path, std::string(input.report))) return "cannot write the scratch file";
  const AnalysisResult fromFile = AnalyseReportFile(path, input.settings);
  // The same file split into parts of a size the input chooses, read on
  // several threads.
  AnalysisOptions parts;
  parts.Threads = 3;
  parts.MinimumPartBytes = 1 + (bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back()));
  const AnalysisResult fromParts = AnalyseReportFile(path, input.settings, parts);
  DeleteFileAt(path);
  const std::string partDifference = FirstDifference(fromParts, fromFile);
  if (!partDifference.empty()) return "parts and the whole file differ in " + partDifference;
  std::string converted(input.report);
  if (reference::NeedsLineEndConversion(converted)) reference::ConvertLineEnds(converted);
  const AnalysisResult inMemory = reference::AnalyseReport(converted, input.settings);
  const std::string difference = FirstDifference(fromFile, inMemory);
  if (!difference.empty()) return "file and memory differ in " + difference;
  return {};
}

// A settings file is its first 952 bytes, as they are, zeros after a short one.
std::string CheckSettingsFile(std::string_view bytes) {
  std::string expected(bytes.substr(0, kSettingsImageSize));
  expected.resize(kSettingsImageSize, '\0');
  if (SettingsImage(SettingsFromImage(std::string(bytes))) != expected) return "image does not read back";
  const std::string path = ScratchFilePath("settings");
  if (!WriteWholeFile(path, std::string(bytes))) return "cannot write the scratch file";
  const Settings loaded = ReadSettingsFile(path);
  DeleteFileAt(path);
  if (SettingsImage(loaded) != expected) return "the loaded file differs from its first 952 bytes";
  return {};
}

bool IsPlainNumberByte(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' || c == 'd' ||
         c == 'D' || c == ' ' || c == '\t' || c == '\n';
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

// A decimal number read whole is the correctly rounded double (strtod's).
std::string CheckTextNumber(std::string_view bytes) {
  const double value = TextNumber(bytes);
  for (char c : bytes) {
    if (!IsPlainNumberByte(c)) return {};
  }
  std::string text(bytes);
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  char* end = nullptr;
  const double expected = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || text.empty() || text.back() == ' ' || text.back() == '\t' ||
      text.back() == '\n')
    return {};  // not one whole decimal number: the comparison needs one
  if (!SameDouble(value, expected)) return "\"" + std::string(bytes) + "\" reads differently from strtod";
  return {};
}

// Number text reads back to a value that prints the same, within half a
// unit of its last digit.
template <typename T>
std::string CheckOneNumberText(T value, int digits) {
  const std::string text = NumberText(value);
  const std::string plain = NumberTextNoBlank(value);
  if (text.empty()) return "empty number text";
  if (!std::isfinite(value)) return {};
  if ((value >= 0) != (text[0] == ' ')) return "leading blank wrong for " + text;
  if ((value >= 0 ? text.substr(1) : text) != plain) return "no-blank variant differs: " + plain;
  const double read = TextNumber(text);
  const T back = static_cast<T>(read);
  if (!std::isfinite(back)) return {};  // the largest values round to a text beyond the type's range
  if (NumberText(back) != text) return text + " does not read back";
  // Half a unit of the text's last digit, plus the rounding of its reading
  // to double (a value just above a power of ten needs both).
  const long double magnitude = std::fabs(static_cast<long double>(value));
  if (magnitude == 0) return read == 0 ? "" : text + " does not read back as zero";
  const long double error = std::fabs(static_cast<long double>(read) - static_cast<long double>(value));
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  const long double allowed = 0.5001L * std::pow(10.0L, exponent - digits + 1) +
                              std::fabs(static_cast<long double>(read)) * std::ldexp(1.0L, -52);
  if (error > allowed) return text + " is not the value rounded";
  return {};
}

std::string CheckNumberText(std::string_view bytes) {
  if (bytes.size() < sizeof(float)) return {};
  std::string failure = CheckOneNumberText(ValueFromBytes<float>(bytes), 7);
  if (failure.empty() && bytes.size() >= sizeof(double)) failure = CheckOneNumberText(ValueFromBytes<double>(bytes), 15);
  return failure;
}

// A masked number has the mask's shape, lies within half a unit of its
// last place from the value, and masks to itself when read back.
std::string CheckMaskedNumber(std::string_view bytes) {
  if (bytes.size() < 1 + sizeof(double)) return {};
  const int decimals = static_cast<unsigned char>(bytes[0]) % 6 - 1;  // -1 and 5 are clamped
  const int places = std::clamp(decimals, 0, 4);
  const double value = ValueFromBytes<double>(bytes.substr(1));
  const std::string text = FormatMasked(value, decimals);
  if (!std::isfinite(value)) return text.empty() ? "empty text for a non-finite value" : "";
  std::size_t at = text[0] == '-' ? 1 : 0;
  const std::size_t point = text.find('.');
  const std::size_t integerEnd = point == std::string::npos ? text.size() : point;
  if (integerEnd <= at) return "no digit before the point: " + text;
  if (places == 0 ? point != std::string::npos : text.size() - point - 1 != static_cast<std::size_t>(places))
    return "wrong number of decimals: " + text;
  for (; at < text.size(); ++at) {
    if (at != point && (text[at] < '0' || text[at] > '9')) return "not a number: " + text;
  }
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) return "minus zero: " + text;
  if (std::fabs(value) >= 1e15) return {};  // beyond 15 digits the double itself is coarser than the mask
  const double read = TextNumber(text);
  const double halfUnit = 0.5 * std::pow(10.0, -places);
  if (std::fabs(read - value) > halfUnit * (1 + 1e-9) + std::fabs(value) * 1e-15) return text + " is not the value rounded";
  if (FormatMasked(read, decimals) != text) return text + " does not mask to itself";
  return {};
}

// A record line as the program reads it: the fields found in one walk,
// each read the quick way where it can be.
std::optional<reference::BoxRecord> RecordAsTheProgramReadsIt(std::string_view line) {
  RecordFields fields;
  if (!ParseRecordLine(line, fields)) return std::nullopt;
  reference::BoxRecord record;
  record.BoxNumber = BoxNumberOfField(fields[0]);
  for (std::size_t channel = 0; channel < 4; ++channel) {
    record.ChannelValue[channel] = RecordFieldValue(line, fields[channel + 1]);
  }
  return record;
}

// A record line: never a crash, the literal reading's record (each field
// split off and read by TextNumber on its own), and blanks after it change
// nothing.
std::string CheckRecordLine(std::string_view bytes) {
  const std::optional<reference::BoxRecord> record = RecordAsTheProgramReadsIt(bytes);
  const std::optional<reference::BoxRecord> slow = reference::ParseRecordLine(bytes);
  if (record.has_value() != slow.has_value()) return "the record test differs from the literal reading";
  if (record && std::memcmp(&*record, &*slow, sizeof(reference::BoxRecord)) != 0) return "the values differ from the literal reading";
  const std::optional<reference::BoxRecord> padded = RecordAsTheProgramReadsIt(std::string(bytes) + "     ");
  if (record.has_value() != padded.has_value()) return "trailing blanks change whether it is a record";
  if (record && std::memcmp(&*record, &*padded, sizeof(reference::BoxRecord)) != 0) return "trailing blanks change the values";
  return {};
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"analysis", CheckAnalysis},
      {"file_matches_memory", CheckFileMatchesMemory},
      {"settings_file", CheckSettingsFile},
      {"text_number", CheckTextNumber},
      {"number_text", CheckNumberText},
      {"masked_number", CheckMaskedNumber},
      {"record_line", CheckRecordLine},
      {"sqlite_history", CheckHistoryFile},
  };
  return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : FuzzTargets()) {
    if (name == target.name) return &target;
  }
  return nullptr;
}

}  // namespace vorna::fuzzing
