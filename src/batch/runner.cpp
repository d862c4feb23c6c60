// The batch: worker threads take stands by number and run them, each in its own run context
// from the shared start-up data; a bounded queue carries the finished cases to the one thread
// that writes the database, so that memory is held by the jobs in flight, not by the stands.
#include "batch/runner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "batch/stand_run.h"
#include "platform/stop.h"
#include "store/writer.h"

namespace varno::batch {

namespace {

// Set by SIGINT and SIGTERM: no stand is started after it.
volatile std::sig_atomic_t gStop = 0;
extern "C" void onSignal(int) { gStop = 1; }

// A finished case with its rows staged for the writer.
struct Finished {
  store::CaseRecord rec;
  store::StagedCase staged;
};

// A queue of finished cases with room for a fixed number; put waits while it is full.
class CaseQueue {
 public:
  explicit CaseQueue(std::size_t room) : room_(room) {}
  void put(Finished rec) {
    std::unique_lock lock(m_);
    notFull_.wait(lock, [&] { return q_.size() < room_ || closed_; });
    if (closed_) return;  // the writer has stopped: the case is dropped
    q_.push_back(std::move(rec));
    notEmpty_.notify_one();
  }
  // The next case; none once every producer is done and the queue is empty.
  std::optional<Finished> take() {
    std::unique_lock lock(m_);
    notEmpty_.wait(lock, [&] { return !q_.empty() || producersDone_; });
    if (q_.empty()) return std::nullopt;
    Finished r = std::move(q_.front());
    q_.pop_front();
    notFull_.notify_one();
    return r;
  }
  void producersDone() {
    std::lock_guard lock(m_);
    producersDone_ = true;
    notEmpty_.notify_all();
  }
  // The consumer gives up: producers stop waiting and their cases are dropped.
  void close() {
    std::lock_guard lock(m_);
    closed_ = true;
    q_.clear();
    notFull_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable notFull_, notEmpty_;
  std::deque<Finished> q_;
  std::size_t room_;
  bool producersDone_ = false, closed_ = false;
};

std::string utcNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// The progress line: done of total, failures, stands per second and the time left.
class Progress {
 public:
  Progress(bool show, std::size_t total) : show_(show), total_(total) {}
  void update(std::size_t done, std::size_t failed, bool last = false) {
    if (!show_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!last && now - shown_ < std::chrono::milliseconds(200)) return;
    shown_ = now;
    const double secs = std::chrono::duration<double>(now - start_).count();
    const double rate = secs > 0.0 ? static_cast<double>(done) / secs : 0.0;
    const long left = rate > 0.0 ? static_cast<long>(static_cast<double>(total_ - done) / rate) : 0;
    char line[160];
    std::snprintf(line, sizeof line, "\r %zu of %zu stands, %zu failed, %.1f stands/s, %ld:%02ld left ",
                  done, total_, failed, rate, left / 60, left % 60);
    std::cerr << line << std::flush;
    if (last) std::cerr << "\n";
  }

 private:
  bool show_;
  std::size_t total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown_{};
};

}  // namespace

int runBatch(const BatchOptions& o) {
  // The regime and the start-up files are read before any stand runs.
  Regime regime;
  StartupData start;
  try {
    regime = readRegime(o.regimeFile);
    start = loadStartup(o.dataDir, regime);
  } catch (const ProgramStop& stop) {
    std::cerr << "varno: " << stop.message << "\n";
    return 1;
  }

  store::Writer writer;
  std::string error;
  if (!writer.open(o.db, error)) {
    std::cerr << "varno: " << error << "\n";
    return 1;
  }
  std::vector<std::size_t> todo;  // indexes into o.stands: the names are not copied
  for (std::size_t i = static_cast<std::size_t>(o.shard - 1); i < o.stands.size();
       i += static_cast<std::size_t>(o.shards)) {
    if (o.resume && writer.isComplete(o.stands[i], regime.hash)) continue;
    todo.push_back(i);
  }

  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int jobs = std::max(1, std::min(o.jobs > 0 ? o.jobs : cores,
                                        static_cast<int>(std::max<std::size_t>(todo.size(), 1))));
  CaseQueue queue(static_cast<std::size_t>(2 * jobs));
  std::atomic<std::size_t> next{0};

  gStop = 0;
  struct sigaction sa{}, oldInt{}, oldTerm{};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &oldInt);
  sigaction(SIGTERM, &sa, &oldTerm);

  std::vector<std::thread> workers;
  for (int w = 0; w < jobs; ++w) {
    workers.emplace_back([&] {
      for (;;) {
        if (gStop) return;
        const std::size_t k = next.fetch_add(1);
        if (k >= todo.size()) return;
        const std::string started = utcNow();
        store::CaseRecord rec = runStand(start, regime, o.stands[todo[k]]);
        rec.info.startTime = started;
        rec.info.programVersion = o.programVersion;
        // The worker lays the rows out for the database, so that the writer only copies them.
        store::StagedCase staged = store::stageCase(rec);
        queue.put(Finished{std::move(rec), std::move(staged)});
      }
    });
  }

  // The writer: this thread owns the connection.
  Progress progress(!o.quiet && isatty(STDERR_FILENO) != 0, todo.size());
  std::size_t done = 0, failed = 0;
  std::string writeError, chartError;
  // When the last worker has left, the queue tells the writer there is no more to come.
  std::thread closer([&] {
    for (std::thread& t : workers) t.join();
    queue.producersDone();
  });
  while (std::optional<Finished> item = queue.take()) {
    const store::CaseRecord& rec = item->rec;
    if (writer.write(rec.info, item->staged, error) == 0) {
      writeError = error;
      gStop = 1;
      queue.close();
      break;
    }
    ++done;
    if (rec.info.status == store::CaseStatus::Failed) {
      ++failed;
      if (o.quiet || !isatty(STDERR_FILENO))
        std::cerr << "varno: " << rec.info.standFile << ": " << rec.info.error << "\n";
    } else if (!o.chartsDir.empty() && o.charts) {
      if (std::string why = o.charts(rec, o.chartsDir); !why.empty() && chartError.empty())
        chartError = why;
    }
    progress.update(done, failed);
  }
  closer.join();
  progress.update(done, failed, true);
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);

  if (!writeError.empty()) {
    std::cerr << "varno: the results database cannot be written: " << writeError
              << "; the batch stops with " << done << " cases stored.\n";
    return 1;
  }
  if (!chartError.empty()) std::cerr << "varno: " << chartError << "\n";
  if (!o.chartsDir.empty() && !o.charts)
    std::cerr << "varno: charts are not available in this build; --charts is ignored.\n";
  if (gStop && done < todo.size()) {
    std::cerr << "varno: interrupted: " << done << " of " << todo.size()
              << " stands stored.\n";
    return 130;
  }
  return failed > 0 ? 1 : 0;
}

}  // namespace varno::batch
