#include "base/joined_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <system_error>

#include "cli/analysis_run.h"
#include "testfile/analysis.h"
#include "tests/unit/test_files.h"

namespace vorna {
namespace {

std::thread RefusedBySystem(std::function<void()>) {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}
std::thread OutOfMemory(std::function<void()>) { throw std::bad_alloc(); }

// Every second start fails, the first succeeds.
std::thread EverySecondFails(std::function<void()> work) {
  static std::atomic<int> starts{0};
  if (starts++ % 2 == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  return std::thread(std::move(work));
}

TEST(JoinedThreads, AStartThatFailsLeavesTheWorkToTheCallerAndEveryStartedThreadIsJoined) {
  for (const ThreadStarter starter : {RefusedBySystem, OutOfMemory}) {
    std::atomic<int> ran{0};
    {
      JoinedThreads threads(starter);
      EXPECT_FALSE(threads.TryStart([&] { ++ran; }));
    }
    EXPECT_EQ(ran, 0);
  }
  std::atomic<int> ran{0};
  {
    JoinedThreads threads(EverySecondFails);
    int started = 0;
    for (int i = 0; i < 6; ++i) started += threads.TryStart([&] { ++ran; }) ? 1 : 0;
    EXPECT_EQ(started, 3);
  }  // joined here, on the way out
  EXPECT_EQ(ran, 3);
}

// A large report split into parts: when no thread can start, or only some,
// the parts are read on the caller's thread and the results do not change.
TEST(JoinedThreads, AnAnalysisWhoseThreadsCannotStartReadsThePartsItself) {
  const std::string path = testing::SamplePath("geophone_resistance.txt");
  AnalysisOptions whole;
  whole.Threads = 1;
  const AnalysisResult expected = AnalyseReportFile(path, DefaultSettings(), whole);
  ASSERT_EQ(expected.Outcome, AnalysisOutcome::Analysed);
  for (const ThreadStarter starter : {RefusedBySystem, OutOfMemory, EverySecondFails}) {
    AnalysisOptions split;
    split.Threads = 4;
    split.MinimumPartBytes = 64;
    split.StartThread = starter;
    const AnalysisResult result = AnalyseReportFile(path, DefaultSettings(), split);
    ASSERT_EQ(result.Outcome, AnalysisOutcome::Analysed);
    EXPECT_EQ(result.RecordLines, expected.RecordLines);
    EXPECT_EQ(result.Statistics.BarCounts(), expected.Statistics.BarCounts());
    EXPECT_EQ(result.OutOfSpecBoxCount, expected.OutOfSpecBoxCount);
  }
}

std::vector<InputFile> Samples(std::initializer_list<const char*> names) {
  std::vector<InputFile> inputs;
  for (const char* name : names) inputs.push_back({testing::SamplePath(name), true, {}});
  return inputs;
}

// The run over the files with workers that cannot start: every file is
// still analysed, in input order.
TEST(AnalyseInputs, WorkersThatCannotStartLeaveTheFilesToTheOthersOrToTheCaller) {
  const std::vector<InputFile> inputs = Samples({"dc_offset.txt", "geophone_resistance.txt", "distortion.txt"});
  for (const ThreadStarter starter : {RefusedBySystem, OutOfMemory, EverySecondFails}) {
    AnalysisRunOptions run;
    run.Jobs = 3;
    run.StartThread = starter;
    const std::vector<FileReport> reports = AnalyseInputs(inputs, DefaultSettings(), run);
    ASSERT_EQ(reports.size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_EQ(reports[i].Input.Path, inputs[i].Path);
      EXPECT_EQ(reports[i].Analysis.Outcome, AnalysisOutcome::Analysed) << inputs[i].Path;
    }
  }
}

// Memory running out inside a worker reaches the caller as the exception,
// once every worker has ended, instead of ending the process.
TEST(AnalyseInputs, MemoryRunningOutInAWorkerIsThrownToTheCallerAfterEveryWorkerIsJoined) {
  const std::vector<InputFile> inputs = Samples({"dc_offset.txt", "geophone_resistance.txt", "distortion.txt",
                                                 "ground_noise.txt"});
  AnalysisRunOptions run;
  run.Jobs = 2;
  run.Fingerprint = [](const FileReader&) -> std::string { throw std::bad_alloc(); };
  EXPECT_THROW(AnalyseInputs(inputs, DefaultSettings(), run), std::bad_alloc);
}

}  // namespace
}  // namespace vorna
