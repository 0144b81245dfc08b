// Start of the real program as a user starts it: a separate process, with no
// file and with a big Pascal file on the command line. Measures the time from
// spawn until the main window is mapped and the program's CPU use has settled,
// and its peak resident memory; then how the cost of opening a file grows with
// its length. Nothing of the program is linked in: it is watched from outside
// through X11 and /proc. Needs an X server (make bench runs under Xvfb).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <xcb/xcb.h>

#include "GeneratedPascal.h"
#include "ScratchUser.h"
#include "WatchedProcess.h"


namespace fs = std::filesystem;

namespace {

constexpr int kSampleMs = 2;           // CPU and window poll period
constexpr double kQuietWindowMs = 150; // idle: this long with next to no CPU...
constexpr double kQuietCpuMs = 1.0;    // ...at most this much CPU in all threads
constexpr double kShowTimeoutMs = 30000;
constexpr double kIdleTimeoutMs = 20000;

using namespace watch;
using generated::writePascal;

struct StartResult {
    bool shown = false;
    double shownMs = NAN; // spawn until the window was seen mapped
    double readyMs = NAN; // spawn until shown and the CPU use settled
    double cpuMs = NAN;   // CPU time of all its threads until then
    bool settled = false;
    bool ended = false; // the process ended by itself
    double peakMiB = NAN;
};

// Starts a GUI program and watches it every few milliseconds: its windows
// until one is mapped, and the summed CPU time of its threads until a quiet
// window follows. Ready is the moment the last activity before that quiet
// window ended (but not before the window was shown).
StartResult measureStart(const Display &display, const Launch &l, bool matchNewWindows, bool waitForIdle)
{
    StartResult result;
    std::set<xcb_window_t> before;
    if (matchNewWindows) {
        const std::vector<xcb_window_t> windows = display.topLevels();
        before.insert(windows.begin(), windows.end());
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(l);
    if (pid < 0)
        return result;
    CpuMeter cpu(pid);
    struct Sample {
        double ms;
        double cpuMs;
    };
    std::vector<Sample> samples;
    samples.reserve(16384);
    size_t windowStart = 0; // the last sample at least kQuietWindowMs old
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        const double cpuMs = cpu.totalMs();
        const double now = msSince(start);
        samples.push_back({now, cpuMs});
        if (!result.shown) {
            if (display.shown(pid, matchNewWindows ? &before : nullptr)) {
                result.shown = true;
                result.shownMs = msSince(start);
                if (!waitForIdle)
                    break;
            } else if (now > kShowTimeoutMs) {
                break;
            }
        }
        // The quiet window: the last kQuietWindowMs of samples.
        while (windowStart + 1 < samples.size() && samples[windowStart + 1].ms <= now - kQuietWindowMs)
            ++windowStart;
        if (result.shown && samples[windowStart].ms <= now - kQuietWindowMs
            && cpuMs - samples[windowStart].cpuMs <= kQuietCpuMs) {
            result.settled = true;
            result.readyMs = std::max(result.shownMs, samples[windowStart].ms);
            result.cpuMs = samples[windowStart].cpuMs;
            break;
        }
        if (result.shown && now - result.shownMs > kIdleTimeoutMs) {
            result.readyMs = now;
            result.cpuMs = cpuMs;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            result.ended = true;
            if (result.shown)
                result.readyMs = now;
            break;
        }
        next.tv_nsec += kSampleMs * 1000000L;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    if (!result.ended) {
        result.peakMiB = peakRssMiB(pid);
        stop(pid);
    }
    return result;
}

// ---------------------------------------------------------------- report

std::string spread(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty())
        return "no runs";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    char s[80];
    std::snprintf(s, sizeof s, "%.1f-%.1f ms over %zu runs", *lo, *hi, v.size());
    return s;
}

std::string grouped(long n)
{
    std::string digits = std::to_string(n), s;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            s += ',';
        s += digits[i];
    }
    return s;
}

std::string shortCount(int lines)
{
    return lines >= 1000000 ? std::to_string(lines / 1000000) + "M" : std::to_string(lines / 1000) + "k";
}

// Linear when the cost per line at the largest size is at most 1.5 times
// that at the middle one, ten times smaller (a growth exponent up to ~1.18).
const char *growthVerdict(double middle, double largest)
{
    if (!(middle > 0) || !(largest > 0))
        return "unclear (a cost too small to measure)";
    return largest / middle / 10 <= 1.5 ? "linear" : "superlinear";
}

struct Workload {
    int lines;
    fs::path file;
    uint64_t bytes;
    std::vector<double> readyMs, shownMs, cpuMs, peakMiB, catMs;
};

} // namespace

int main()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("start: skipped (no X display)\n");
        return 0;
    }
    const char *buildDir = std::getenv("KORVANE_BUILD_DIR");
    const std::string program = std::string(buildDir && *buildDir ? buildDir : ".") + "/korvane";
    // The editing component's own cost of a file: the bare editor of the
    // typing benchmark, started with no text and with the big file.
    const std::string bareEditor = std::string(buildDir && *buildDir ? buildDir : ".") + "/bench/korvane_bare_editor";
    const bool haveBareEditor = access(bareEditor.c_str(), X_OK) == 0;
    if (access(program.c_str(), X_OK) != 0) {
        std::printf("start: %s is not there or cannot run\n", program.c_str());
        return 1;
    }
    Display x;
    if (!x.open()) {
        std::printf("start: cannot talk to the X display %s\n", display);
        return 1;
    }

    ScratchUser user("korvane-startbench");
    if (!user.ok()) {
        std::printf("start: no temporary folder\n");
        return 1;
    }
    user.keepSettingsBeside(program);
    const fs::path temp = user.folder(), work = temp / "work";
    fs::create_directories(work);
    const std::vector<std::string> &env = user.environment();

    const fs::path log = temp / "korvane.log";
    auto korvane = [&](const fs::path &file) {
        user.forgetState();
        Launch l;
        l.argv = {program};
        if (!file.empty())
            l.argv.push_back(file.string());
        l.env = env;
        l.cwd = work.string();
        l.stderrPath = log.string();
        return l;
    };
    auto failed = [&](const char *what, const StartResult &r) {
        if (r.ended)
            std::printf("start: %s: the program ended without showing a window\n", what);
        else
            std::printf("start: %s: the program showed no window within %.0f s\n", what, kShowTimeoutMs / 1000);
        std::ifstream in(log);
        std::string line;
        for (int n = 0; n < 20 && std::getline(in, line); ++n)
            std::printf("  %s\n", line.c_str());
        return 1;
    };
    Launch bare;
    bare.argv = {"xmessage", "Korvane start benchmark"};
    bare.env = env;
    bare.cwd = work.string();
    auto cat = [&](const fs::path &file) {
        Launch l;
        l.argv = {"cat", file.string()};
        l.env = env;
        return l;
    };

    int unsettled = 0; // starts that were still busy when the wait for idle ended
    const Clock::time_point begin = Clock::now();
    Workload big{200000, temp / "big.pas", 0, {}, {}, {}, {}, {}};
    big.bytes = writePascal(big.file, big.lines);
    // A page of a few lines: what a page and its first paint cost whatever
    // the file's length (the no-file start shows no page at all).
    const fs::path small = temp / "small.pas";
    {
        std::ofstream out(small);
        out << "program Small;\nbegin\n  WriteLn('Hello');\nend.\n";
    }
    std::vector<double> smallReady;
    std::vector<Workload> growth;
    for (const int lines : {10000, 100000, 1000000}) {
        const fs::path file = temp / ("lines" + std::to_string(lines) + ".pas");
        growth.push_back({lines, file, writePascal(file, lines), {}, {}, {}, {}, {}});
    }

    // Warm-up, not counted: the first start loads libraries and fonts from disk.
    const StartResult warm = measureStart(x, korvane({}), false, true);
    if (!warm.shown)
        return failed("no file", warm);
    measureStart(x, bare, true, false);

    // No file and the big file in turns, so that drift hits both alike.
    std::vector<double> noFileReady, noFileShown, noFileCpu, noFilePeak, bareShown, editorEmpty, editorBig;
    auto bareEditorWith = [&](const fs::path &file) {
        Launch l;
        l.argv = {bareEditor, file.string()};
        l.env = env;
        l.cwd = work.string();
        return l;
    };
    for (int run = 0; run < 7; ++run) {
        const StartResult empty = measureStart(x, korvane({}), false, true);
        if (!empty.shown)
            return failed("no file", empty);
        noFileReady.push_back(empty.readyMs);
        noFileShown.push_back(empty.shownMs);
        noFileCpu.push_back(empty.cpuMs);
        noFilePeak.push_back(empty.peakMiB);
        const StartResult full = measureStart(x, korvane(big.file), false, true);
        if (!full.shown)
            return failed("200,000-line file", full);
        unsettled += !empty.settled + !full.settled;
        big.readyMs.push_back(full.readyMs);
        big.shownMs.push_back(full.shownMs);
        big.cpuMs.push_back(full.cpuMs);
        big.peakMiB.push_back(full.peakMiB);
        const StartResult few = measureStart(x, korvane(small), false, true);
        if (!few.shown)
            return failed("4-line file", few);
        unsettled += !few.settled;
        smallReady.push_back(few.readyMs);
        const StartResult client = measureStart(x, bare, true, false);
        bareShown.push_back(client.shown ? client.shownMs : NAN);
        if (haveBareEditor) {
            const StartResult empty = measureStart(x, bareEditorWith("/dev/null"), false, true);
            editorEmpty.push_back(empty.shown ? empty.readyMs : NAN);
            const StartResult full = measureStart(x, bareEditorWith(big.file), false, true);
            editorBig.push_back(full.shown ? full.readyMs : NAN);
        }
        big.catMs.push_back(timeToExit(cat(big.file)));
    }
    // The growth series, sizes in turns as well.
    for (int run = 0; run < 3; ++run) {
        for (Workload &w : growth) {
            const StartResult r = measureStart(x, korvane(w.file), false, true);
            if (!r.shown)
                return failed((grouped(w.lines) + "-line file").c_str(), r);
            unsettled += !r.settled;
            w.readyMs.push_back(r.readyMs);
            w.shownMs.push_back(r.shownMs);
            w.cpuMs.push_back(r.cpuMs);
            w.peakMiB.push_back(r.peakMiB);
            w.catMs.push_back(timeToExit(cat(w.file)));
        }
    }

    const double noFile = median(noFileReady), noFileMiB = median(noFilePeak);
    const double noFileCpuMs = median(noFileCpu), floorX = median(bareShown);
    char floorText[80] = "floor: no bare X client (xmessage) shown";
    if (!std::isnan(floorX))
        std::snprintf(floorText, sizeof floorText, "floor: bare X client %.1f ms, %.2fx", floorX, noFile / floorX);
    std::printf("start, no file: median %.1f ms (%s); peak RSS %.1f MiB; window shown %.1f ms; "
                "CPU %.1f ms; %s\n",
                noFile, floorText, noFileMiB, median(noFileShown), noFileCpuMs, spread(noFileReady).c_str());
    const double bigMs = median(big.readyMs), bigMiB = median(big.peakMiB);
    std::printf("start, %s-line file (%.1f MB): median %.1f ms (+%.1f ms over no file; "
                "floor: cat %.1f ms); peak RSS %.1f MiB; big/no-file %.2fx (RSS %.2fx); "
                "window shown %.1f ms; CPU %.1f ms; %s\n",
                grouped(big.lines).c_str(), big.bytes / 1e6, bigMs, bigMs - noFile, median(big.catMs), bigMiB,
                bigMs / noFile, bigMiB / noFileMiB, median(big.shownMs), median(big.cpuMs),
                spread(big.readyMs).c_str());
    std::printf("goal, the file adds at most 100 ms: %s (+%.1f ms)\n", bigMs - noFile <= 100 ? "met" : "not met",
                bigMs - noFile);
    const double smallMs = median(smallReady);
    std::printf("start, a 4-line file: median %.1f ms (+%.1f ms over no file: a page and its first paint); the "
                "%s-line file adds %.1f ms to it, %.2fx; %s\n",
                smallMs, smallMs - noFile, grouped(big.lines).c_str(), bigMs - smallMs, bigMs / smallMs,
                spread(smallReady).c_str());
    const double editorEmptyMs = median(editorEmpty), editorBigMs = median(editorBig);
    if (haveBareEditor)
        std::printf("start of a bare QScintilla editor (the same colouring, font and margins): no text %.1f ms, "
                    "the %s-line file %.1f ms (+%.1f ms, %.2fx): the editing component's own cost of the file\n",
                    editorEmptyMs, grouped(big.lines).c_str(), editorBigMs, editorBigMs - editorEmptyMs,
                    editorBigMs / editorEmptyMs);
    // The table, one line per row: measure, floor, ratio, goal.
    std::printf("table: start with no file, window shown and idle | %.1f ms | floor: bare X client %.1f ms | "
                "%.2fx | goal: keep\n",
                noFile, floorX, noFile / floorX);
    std::printf("table: start with a %s-line, %.1f MB file | %.1f ms, +%.1f ms over no file | floor: the no-file "
                "start %.1f ms, cat %.1f ms, a bare editor's +%.1f ms | big/no-file %.2fx | goal: within 1.6x "
                "the no-file start: %s\n",
                grouped(big.lines).c_str(), big.bytes / 1e6, bigMs, bigMs - noFile, noFile, median(big.catMs),
                editorBigMs - editorEmptyMs, bigMs / noFile, bigMs / noFile <= 1.6 ? "met" : "not met");

    // Each cost of a file is its start's median minus the no-file one; the
    // step from 100k to 1M lines is free of costs that do not grow with the file.
    auto growthLine = [&](const char *what, const char *unit, double base, std::vector<double> Workload::*values) {
        std::string sizes, perLines;
        std::vector<double> cost;
        for (const Workload &w : growth) {
            cost.push_back(median(w.*values) - base);
            char s[80];
            std::snprintf(s, sizeof s, "%s%s %.1f %s", sizes.empty() ? "" : ", ", shortCount(w.lines).c_str(),
                          cost.back(), unit);
            sizes += s;
            std::snprintf(s, sizeof s, "%s%.1f", perLines.empty() ? "" : ", ", cost.back() / (w.lines / 100000.0));
            perLines += s;
        }
        std::printf("%s: %s over no-file start (per 100k lines: %s %s; 100k to 1M: %.1f %s per "
                    "100k lines): %s\n",
                    what, sizes.c_str(), perLines.c_str(), unit, (cost[2] - cost[1]) / 9, unit,
                    growthVerdict(cost[1], cost[2]));
    };
    growthLine("open growth", "ms", noFile, &Workload::readyMs);
    // Ready is later than shown by the editor's own delay: 50 ms after its
    // first paint it widens its horizontal scroll range to the longest line
    // painted, and a scroll bar that appears makes it paint again. Watched
    // to the window shown, as from outside, the file costs far less.
    growthLine("open growth, to the window shown", "ms", median(noFileShown), &Workload::shownMs);
    growthLine("open growth, CPU time", "ms", noFileCpuMs, &Workload::cpuMs);
    growthLine("memory growth, peak RSS", "MiB", noFileMiB, &Workload::peakMiB);
    std::string floors;
    for (const Workload &w : growth) {
        char s[80];
        std::snprintf(s, sizeof s, "%s%s %.1f MB %.1f ms", floors.empty() ? "" : ", ", shortCount(w.lines).c_str(),
                      w.bytes / 1e6, median(w.catMs));
        floors += s;
    }
    std::printf("floors of the growth files, cat: %s\n", floors.c_str());
    if (unsettled)
        std::printf("note: %d start(s) never settled; their time is when the wait ended\n", unsettled);
    std::printf("start benchmark took %.1f s\n", msSince(begin) / 1000);
    return 0;
}
