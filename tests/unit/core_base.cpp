// Log and reference counting.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "base/cpu.h"
#include "base/engine_context.h"
#include "base/worker_pool.h"
#include "core_support.h"

using namespace qe;
using coretest::LogCapture;

TEST(CoreLog, SinkGetsLevelAndLineAndLogfFormatsLikePrintf) {
    LogCapture capture;
    logWarning("missing asset: a.png");
    logError("broken");
    log(LogLevel::Info, "info line");
    logf("touched on %d", 7);
    logf("%s at %.2f\n", "cell", 1.5);
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"missing asset: a.png", "broken", "info line",
                                        "touched on 7", "cell at 1.50"}));
    EXPECT_EQ(capture.levels(),
              (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Error, LogLevel::Info,
                                     LogLevel::Debug, LogLevel::Debug}));
}

TEST(CoreLog, LongLogfLinesAreNotCut) {
    LogCapture capture;
    std::string word(1000, 'x');
    logf("<%s>", word.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "<" + word + ">");
}

TEST(CoreLog, EmptySinkRestoresStderrAndSetReturnsThePrevious) {
    EngineContext& context = EngineContext::current();
    std::vector<std::string> seen;
    LogSink first = [&](LogLevel, const std::string& l) { seen.push_back(l); };
    LogSink before = context.setLogSink(first);
    logWarning("to the sink");
    LogSink back = context.setLogSink(nullptr);
    ASSERT_TRUE(back);
    testing::internal::CaptureStderr();
    logWarning("to stderr");
    std::string err = testing::internal::GetCapturedStderr();
    context.setLogSink(before);
    EXPECT_EQ(seen, std::vector<std::string>{"to the sink"});
    EXPECT_NE(err.find("[warning] to stderr\n"), std::string::npos) << err;
}

// Two contexts driven at once from two threads: each has its own pool, its
// pool's threads log to its sink, and its clock and numbers are its own.
// A thread with no context logs to stderr.
TEST(CoreEngineContext, TwoContextsShareNeitherPoolNorSinkNorClock) {
    struct Seen {
        std::mutex mutex;
        std::vector<std::string> lines;
        std::set<std::thread::id> threads;
    };
    EngineContext a(3), b(2);
    EXPECT_EQ(a.pool().size(), 3);
    EXPECT_EQ(b.pool().size(), 2);
    EXPECT_NE(&a.pool(), &b.pool());
    Seen seenA, seenB;
    auto sinkTo = [](Seen& seen) {
        return [&seen](LogLevel, const std::string& line) {
            std::lock_guard lock(seen.mutex);
            seen.lines.push_back(line);
            seen.threads.insert(std::this_thread::get_id());
        };
    };
    a.setLogSink(sinkTo(seenA));
    b.setLogSink(sinkTo(seenB));
    a.setClockSource([] { return std::int64_t(100); });
    b.setClockSource([] { return std::int64_t(200); });

    // Each job logs, then holds until every thread of the pool has logged,
    // so all of them take part (however few cores the machine has).
    auto drive = [&](EngineContext& context, const std::string& name, int threads,
                     std::int64_t& clock, int& number) {
        EngineContext::Use use(context);
        std::mutex m;
        std::condition_variable cv;
        int arrived = 0;
        context.pool().run(threads, [&](int i) {
            logWarning(name + " job " + std::to_string(i));
            std::unique_lock lock(m);
            ++arrived;
            cv.notify_all();
            cv.wait_for(lock, std::chrono::seconds(20), [&] { return arrived == threads; });
        });
        seedRandom(name == "a" ? 5 : 6);
        clock = clockSeconds();
        number = randomInt();
    };
    std::int64_t clockA = 0, clockB = 0;
    int numberA = -1, numberB = -1;
    std::thread ta([&] { drive(a, "a", 3, clockA, numberA); });
    std::thread tb([&] { drive(b, "b", 2, clockB, numberB); });
    ta.join();
    tb.join();

    std::sort(seenA.lines.begin(), seenA.lines.end());
    std::sort(seenB.lines.begin(), seenB.lines.end());
    EXPECT_EQ(seenA.lines, (std::vector<std::string>{"a job 0", "a job 1", "a job 2"}));
    EXPECT_EQ(seenB.lines, (std::vector<std::string>{"b job 0", "b job 1"}));
    EXPECT_EQ(seenA.threads.size(), 3u);
    EXPECT_EQ(seenB.threads.size(), 2u);
    EXPECT_EQ(clockA, 100);
    EXPECT_EQ(clockB, 200);
    EXPECT_EQ(numberA, [] {
        EngineContext fresh(1);
        fresh.seedRandom(5);
        return fresh.randomInt();
    }());
    EXPECT_NE(numberA, numberB);

    std::string err;
    std::thread bare([&] {
        EXPECT_EQ(EngineContext::currentOrNull(), nullptr);
        testing::internal::CaptureStderr();
        logWarning("no context here");
        err = testing::internal::GetCapturedStderr();
    });
    bare.join();
    EXPECT_EQ(err, "[warning] no context here\n");
}

// A context made inside another is current until its Use ends, then the
// outer one is again; the default pool has a thread per usable core.
TEST(CoreEngineContext, UseNestsAndRestores) {
    EngineContext& outer = EngineContext::current();
    {
        EngineContext inner;
        EXPECT_EQ(inner.pool().size(), std::clamp(usableCores(), 1, 8));
        EngineContext::Use use(inner);
        EXPECT_EQ(&EngineContext::current(), &inner);
        EXPECT_EQ(inner.rotatedPath(), RotatedPath::Best);
    }
    EXPECT_EQ(&EngineContext::current(), &outer);
}

namespace {
struct Counted : Ref {
    explicit Counted(bool* gone) : gone_(gone) {}
    ~Counted() override { *gone_ = true; }
    bool* gone_;
};
}  // namespace

// GCC cannot see that c still holds a reference after b.reset() and warns of a
// use after free that does not happen.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
TEST(CoreLog, APathInAMessageIsShortAndOnOneLine) {
    const std::string longName = "/home/kid/" + std::string(10 << 20, 'a') + "/picture.png";
    const std::string snowmen = std::string(200, 'x') + "\u2603\u2603\u2603.png";  // 3 bytes each
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/share/quellora/anniu/listTexture1.png",
         "/usr/share/quellora/anniu/listTexture1.png"},
        {"a\nb\tc\rd\x1b[31me\x7f", "a\\nb\\tc\\rd\\x1b[31me\\x7f"},
        {"", ""},
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(shownPath(path), shown);
    // A path longer than the limit keeps its start and its end.
    const std::string cut = shownPath(longName);
    EXPECT_EQ(cut.size(), kShownChars);
    EXPECT_EQ(cut.rfind("/home/kid/aaa", 0), 0u) << cut;
    EXPECT_NE(cut.find("..."), std::string::npos);
    EXPECT_EQ(cut.substr(cut.size() - 12), "/picture.png");
    // Never inside a character: the end keeps whole snowmen.
    const std::string tail = shownPath(snowmen);
    EXPECT_LE(tail.size(), kShownChars);
    EXPECT_EQ(tail.substr(tail.size() - 13), "\u2603\u2603\u2603.png");
    // Escapes are made after the cut: a long run of control bytes is cut
    // whole, never in the middle of an escape.
    const std::string controls = shownPath(std::string(500, '\x01'));
    EXPECT_EQ(controls.size(), (kShownChars - 3) * 4 + 3);
}

TEST(CoreRef, LastReferenceDeletesAndMovesDoNotCount) {
    bool gone = false;
    {
        RefPtr<Counted> a = make<Counted>(&gone);
        EXPECT_EQ(a->referenceCount(), 1);
        RefPtr<Ref> b = a;  // converting copy
        EXPECT_EQ(a->referenceCount(), 2);
        RefPtr<Counted> c = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(c->referenceCount(), 2);
        b.reset();
        EXPECT_EQ(c->referenceCount(), 1);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}
#pragma GCC diagnostic pop

// The generator is the C standard's sample one, so a seed gives the same
// numbers on every machine and library; the clock is whatever a driver
// installs, and installing one starts the numbers again.
TEST(CoreRandom, FixedSequencePerSeedAndADriverOwnedClock) {
    seedRandom(1);
    const int fromOne[4] = {16838, 5758, 10113, 17515};
    for (int expected : fromOne) EXPECT_EQ(randomInt(), expected);
    seedRandom(42);
    int a = randomInt(), b = randomInt();
    seedRandom(42);
    EXPECT_EQ(randomInt(), a);
    EXPECT_EQ(randomInt(), b);

    EngineContext& context = EngineContext::current();
    std::int64_t fake = 7;
    context.setClockSource([&] { return fake; });
    EXPECT_EQ(randomInt(), fromOne[0]);
    EXPECT_EQ(clockSeconds(), 7);
    fake = 8;
    EXPECT_EQ(clockSeconds(), 8);
    context.setClockSource(nullptr);
    EXPECT_GT(clockSeconds(), 1'600'000'000);  // the system clock again
}

// Every job of every round runs exactly once and inside its own run():
// no thread still runs a job (nor reads the job) of a round that has
// returned, however late the system schedules it, and a round stays on
// the threads it is given, whether its threads slept or were warmed up.
TEST(CoreWorkerPool, EachJobOnceAndNeverOutsideItsRound) {
    WorkerPool pool(4);
    ASSERT_EQ(pool.size(), 4);
    std::atomic<int> openRound{-1}, strays{0};
    for (int round = 0; round < 2000; ++round) {
        const int count = 1 + round % 37;
        const int threads = round % 5;  // 0: all
        std::vector<std::atomic<int>> ran(static_cast<std::size_t>(count));
        std::mutex seenMutex;
        std::set<std::thread::id> seen;
        if (round % 3 == 0) pool.warmUp(round % 7);  // helpers spinning, or some of them
        openRound = round;
        pool.run(
            count,
            [&](int i) {
                if (openRound.load() != round) ++strays;
                ++ran[std::size_t(i)];
                std::lock_guard lock(seenMutex);
                seen.insert(std::this_thread::get_id());
            },
            threads);
        openRound = -1;
        for (int i = 0; i < count; ++i) ASSERT_EQ(ran[std::size_t(i)].load(), 1) << round;
        ASSERT_LE(seen.size(), std::size_t(threads == 0 ? 4 : threads)) << round;
    }
    EXPECT_EQ(strays.load(), 0);
}

// Each thread starts on the first job of its own run of neighbours, the
// caller on job 0: the jobs hold until every thread has one, so none can
// have moved on to another's run. A job that holds up its thread is
// helped: the rest of the thread's run is taken by the others.
TEST(CoreWorkerPool, EachThreadStartsItsOwnRunAndASlowOneIsHelped) {
    WorkerPool pool(4);
    std::mutex m;
    std::condition_variable cv;
    std::vector<int> firsts;
    std::set<std::thread::id> seen;
    bool callerHadZero = false;
    const auto caller = std::this_thread::get_id();
    pool.run(8, [&](int i) {
        std::unique_lock lock(m);
        if (!seen.insert(std::this_thread::get_id()).second) return;
        firsts.push_back(i);
        if (i == 0) callerHadZero = std::this_thread::get_id() == caller;
        cv.notify_all();
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return firsts.size() == 4; });
    });
    std::sort(firsts.begin(), firsts.end());
    EXPECT_EQ(firsts, (std::vector<int>{0, 2, 4, 6}));
    EXPECT_TRUE(callerHadZero);

    // Job 0 waits for all the others, its run-mates 1..3 included.
    std::atomic<int> done{0};
    pool.run(16, [&](int i) {
        if (i != 0) {
            {
                std::lock_guard lock(m);
                ++done;
            }
            cv.notify_all();
            return;
        }
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(20), [&] { return done.load() == 15; });
    });
    EXPECT_EQ(done.load(), 15);
}

// A pool torn down right after a warm-up or a round, while its threads
// spin, still stops.
TEST(CoreWorkerPool, StopsWhileItsThreadsSpin) {
    for (int i = 0; i < 50; ++i) {
        WorkerPool pool(4);
        if (i % 2) {
            pool.warmUp();
        } else {
            std::atomic<int> ran{0};
            pool.run(8, [&](int) { ++ran; });
            ASSERT_EQ(ran.load(), 8);
        }
    }
}
