/*
 * Analyses every input into the report slot of the same index, so results keep input order however
 * the files are shared out. File sizes are summed first for Progress. Worker threads then take
 * indexes from a shared atomic counter and run AnalyseInput on each. The first exception from any
 * worker is kept under the mutex, stops the handing out of further files, and is rethrown after
 * progress has finished.
 */
#include "cli/analysis_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "cli/analysis_checkpoint.h"
#include "cli/progress.h"

namespace vorna {
namespace {

// A size that cannot be read counts as 0 bytes, so that file adds nothing to the progress total
// instead of failing the run.
std::uint64_t SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

void MarkUnreadable(FileReport& report, std::string reason) {
  const std::string testName = report.Analysis.TestName;
  const std::string testDate = report.Analysis.TestDate;
  // Test name and date are copied out first because this reset clears them; the fingerprint is
  // cleared too, so an unreadable report never carries one.
  report.Analysis = AnalysisResult{};
  report.Analysis.Outcome = AnalysisOutcome::Unreadable;
  report.Analysis.Message = std::move(reason);
  report.Analysis.TestName = testName;
  report.Analysis.TestDate = testDate;
  report.Fingerprint.clear();
}

FileReport AnalyseInput(const InputFile& input, const Settings& settings, const AnalysisRunOptions& run,
                        unsigned threads) {
  FileReport report;
  report.Input = input;
  if (!input.Problem.empty()) {
    report.Analysis.Outcome = AnalysisOutcome::Unreadable;
    report.Analysis.Message = input.Problem;
    return report;
  }
  const FileReader file(input.Path);
  // Compared with the stamp taken at the end; a stamp that cannot be read on either side also
  // marks the report as changed.
  const std::optional<FileReader::Stamp> before = file.CurrentStamp();
  AnalysisOptions options;
  options.KeepOutOfSpecBoxes = run.KeepBoxes;
  options.KeepBoxValues = run.KeepBoxValues;
  options.Threads = threads;
  options.StartThread = run.StartThread;
  // The fingerprint is its own sequential read of the same open file,
  // taken beside the analysis (or after it, when no thread can be had).
  std::string fingerprint;
  std::exception_ptr fingerprintFailure;
  bool fingerprintTaken = false;
  {
    JoinedThreads fingerprinting(run.StartThread);
    if (run.Fingerprint) {
      // The exception is caught and stored on the fingerprint thread because it cannot propagate
      // across threads; both results are read only after this scope has ended.
      fingerprintTaken = fingerprinting.TryStart([&] {
        try {
          fingerprint = run.Fingerprint(file);
        } catch (...) {
          fingerprintFailure = std::current_exception();
        }
      });
    }
    report.Analysis = AnalyseReportFile(file, settings, options);
  }
  // A fingerprint failure is thrown even when the analysis itself failed or found the file
  // unreadable.
  if (fingerprintFailure) std::rethrow_exception(fingerprintFailure);
  if (report.Analysis.Outcome == AnalysisOutcome::Unreadable) return report;
  if (run.Fingerprint && report.Analysis.Outcome == AnalysisOutcome::Analysed) {
    // When no thread could be started, the fingerprint is read here, after the analysis; outcomes
    // other than Analysed keep an empty fingerprint.
    report.Fingerprint = fingerprintTaken ? std::move(fingerprint) : run.Fingerprint(file);
  }
  ReportRead(input.Path);
  const std::optional<FileReader::Stamp> after = file.CurrentStamp();
  if (!before || !after || *before != *after) MarkUnreadable(report, kChangedWhileReadText);
  return report;
}

}  // namespace

std::vector<FileReport> AnalyseInputs(const std::vector<InputFile>& inputs, const Settings& settings,
                                      const AnalysisRunOptions& options) {
  std::vector<FileReport> reports(inputs.size());
  std::vector<std::uint64_t> sizes(inputs.size());
  std::uint64_t totalBytes = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) totalBytes += sizes[i] = SizeOf(inputs[i].Path);
  Progress progress(inputs.size(), totalBytes);

  // Example: Jobs 8 with 3 inputs gives 3 workers and 8 / 3 = 2 threads per file; Jobs 0 counts as
  // 1; with no inputs one worker starts and finds nothing to take.
  const int jobs = std::max(1, options.Jobs);
  const std::size_t workerCount =
      std::max<std::size_t>(1, std::min(static_cast<std::size_t>(jobs), inputs.size()));
  // Jobs the files leave over read parts of each large report at once.
  const unsigned threadsPerFile =
      static_cast<unsigned>(std::max<std::size_t>(1, static_cast<std::size_t>(jobs) / workerCount));

  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  std::size_t workersLeft = workerCount;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (std::size_t i = next++; i < inputs.size(); i = next++) {
        reports[i] = AnalyseInput(inputs[i], settings, options, threadsPerFile);
        progress.FileDone(sizes[i]);
      }
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
      // Raising the counter to the input count makes every later fetch fall past the end; a file
      // that is already under way still finishes.
      next = inputs.size();  // the others stop after their current file
    }
    std::lock_guard<std::mutex> lock(mutex);
    // Every worker decrements the count, including one that failed, so the waiting loop always
    // ends.
    if (--workersLeft == 0) allDone.notify_one();
  };
  {
    JoinedThreads workers(options.StartThread);
    std::size_t started = 0;
    for (std::size_t w = 0; w < workerCount; ++w) started += workers.TryStart(work) ? 1 : 0;
    if (started == 0) {
      // No thread to be had: this one does the work.
      workersLeft = 1;
      work();
    } else {
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Workers that failed to start are taken off the count. The predicate is checked before
        // any wait, so a worker that ended before this point and notified early is not missed.
        workersLeft -= workerCount - started;
      }
      std::unique_lock<std::mutex> lock(mutex);
      // Wakes every 250 ms to redraw progress even when no file has finished.
      while (!allDone.wait_for(lock, std::chrono::milliseconds(250), [&] { return workersLeft == 0; })) {
        progress.Show();
      }
    }
  }
  progress.Finish();
  if (failure) std::rethrow_exception(failure);
  return reports;
}

}  // namespace vorna
