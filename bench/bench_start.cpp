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

extern char **environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSampleMs = 2;           // CPU and window poll period
constexpr double kQuietWindowMs = 150; // idle: this long with next to no CPU...
constexpr double kQuietCpuMs = 1.0;    // ...at most this much CPU in all threads
constexpr double kShowTimeoutMs = 30000;
constexpr double kIdleTimeoutMs = 20000;
constexpr int kTermWaitMs = 2000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---------------------------------------------------------------- test files

// A deterministic generator, so every run sees the same text.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return uint32_t(m_state >> 11);
    }
    int below(int n) { return int(next() % uint32_t(n)); }
    template <typename T, size_t N> const T &pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    uint64_t m_state;
};

const char *const kNouns[] = {"LineCount",  "TotalSize",  "ItemIndex",  "FieldValue", "FileName",
                              "ReadBuffer", "ResultCode", "UpperLimit", "ByteOffset", "ColWidth",
                              "RowHeight",  "Score",      "SourceLine", "ListItem"};
const char *const kPrefixes[] = {"", "Max", "Min", "Current", "Previous", "Next", "Last", "First"};
const char *const kWords[] = {"the",       "value",     "is",        "checked", "before", "use",     "loop",
                              "ends",      "here",      "when",      "list",    "empty",  "sorted",  "input",
                              "file",      "reads",     "each",      "record",  "count",  "again",   "position",
                              "remaining", "character", "separator", "current", "buffer", "returns", "without",
                              "changing",  "total",     "negative",  "length"};

std::string identifier(Random &r)
{
    return std::string(r.pick(kPrefixes)) + r.pick(kNouns) + std::to_string(r.below(500));
}

std::string words(Random &r, int count)
{
    std::string s = r.pick(kWords);
    for (int i = 1; i < count; ++i)
        s += std::string(" ") + r.pick(kWords);
    return s;
}

// A Pascal program of exactly `lines` lines (about 54 bytes each): procedures
// with var sections and begin/end blocks holding assignments, conditions,
// loops, calls with string literals and comments of all three kinds.
uint64_t writePascal(const fs::path &path, int lines)
{
    Random r(0x5eed1234u + uint64_t(lines));
    std::string text;
    text.reserve(size_t(lines) * 56);
    int written = 0;
    auto line = [&](const std::string &s) {
        if (written < lines) {
            text += s;
            text += '\n';
            ++written;
        }
    };
    line("program Generated;  { generated for the start benchmark }");
    line("");
    line("uses SysUtils, Classes;");
    // Room kept at the end: the longest statement (7 lines), a procedure's
    // last 4 lines and the main block's 3.
    const int statementsEnd = lines - 14;
    int procedure = 0;
    std::string first;
    while (written < statementsEnd - 12) {
        const std::string name = std::string("Process") + r.pick(kNouns) + std::to_string(++procedure);
        if (first.empty())
            first = name;
        line("");
        line("{ " + name + ": " + words(r, 4 + r.below(4)) + " }");
        line("procedure " + name + "(const AName: string; ACount: Integer);");
        line("var");
        const int vars = 2 + r.below(3);
        for (int v = 0; v < vars; ++v)
            line("  " + identifier(r) + ", " + identifier(r) + ": Integer;  // " + words(r, 4 + r.below(4)));
        line("begin");
        line("  " + name + "Lock.Acquire;");
        line("  try");
        const int statements = 10 + r.below(20);
        for (int s = 0; s < statements && written < statementsEnd; ++s) {
            const std::string a = identifier(r), b = identifier(r);
            switch (r.below(10)) {
            case 0:
                line("    " + a + " := " + b + " * " + std::to_string(r.below(1000)) + " + ACount;  // "
                     + words(r, 3 + r.below(3)));
                break;
            case 1:
                line("    if " + a + " > " + b + " then");
                line("    begin");
                line("      WriteLn('" + words(r, 4 + r.below(4)) + ": ', " + a + ");");
                line("      " + b + " := " + a + " div 2;  // " + words(r, 3 + r.below(3)));
                line("    end");
                line("    else");
                line("      Inc(" + b + ", " + std::to_string(r.below(100)) + ");");
                break;
            case 2:
                line("    for " + a + " := 0 to ACount - 1 do");
                line("      " + b + " := " + b + " + Length(AName) * " + a + ";  { " + words(r, 2) + " }");
                break;
            case 3: line("    (* " + words(r, 7 + r.below(6)) + " *)"); break;
            case 4:
                line("    WriteLn(Format('" + words(r, 3 + r.below(3)) + " %d of %d', [" + a + ", " + b + "]));");
                break;
            case 5:
                line("    while " + a + " < " + std::to_string(r.below(5000)) + " do");
                line("    begin");
                line("      " + a + " := " + a + " + " + b + " mod 7;  { " + words(r, 2 + r.below(2)) + " }");
                line("    end;");
                break;
            case 6:
            case 7:
                line("    " + a + " := Pos('" + words(r, 2) + "', AName) + " + b + ";  // " + words(r, 2 + r.below(3)));
                break;
            default:
                line("    " + a + " := Min(" + b + ", " + identifier(r) + " - " + std::to_string(r.below(100))
                     + ");  { " + words(r, 2 + r.below(3)) + " }");
                break;
            }
        }
        line("  finally");
        line("    " + name + "Lock.Release;  // " + words(r, 3 + r.below(3)));
        line("  end;");
        line("end;");
    }
    while (written < lines - 3)
        line("");
    line("begin");
    line("  " + first + "('start', 10);");
    line("end.");
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), std::streamsize(text.size()));
    return text.size();
}

// ---------------------------------------------------------------- X11

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> XcbReply<T> own(T *reply) { return XcbReply<T>(reply, &std::free); }

class Display {
public:
    bool open()
    {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        if (!m_c || xcb_connection_has_error(m_c))
            return false;
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        m_root = screens.data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_clientListAtom = atom("_NET_CLIENT_LIST");
        return m_pidAtom != XCB_ATOM_NONE;
    }
    ~Display()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    // Top-level windows: the ones a window manager lists, and the root's children.
    std::vector<xcb_window_t> topLevels() const
    {
        std::vector<xcb_window_t> windows;
        const auto list = own(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_root, m_clientListAtom, XCB_ATOM_WINDOW, 0, 4096), nullptr));
        if (list && list->format == 32) {
            const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
            windows.assign(ids, ids + xcb_get_property_value_length(list.get()) / 4);
        }
        const auto tree = own(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_root), nullptr));
        if (tree) {
            const xcb_window_t *ids = xcb_query_tree_children(tree.get());
            windows.insert(windows.end(), ids, ids + xcb_query_tree_children_length(tree.get()));
        }
        return windows;
    }

    // A mapped top-level window that `pid` owns by _NET_WM_PID, or, for
    // clients that do not set it (plain Xt programs), one that did not exist
    // before the start (`before`; the benchmark's X server has no other clients).
    bool shown(pid_t pid, const std::set<xcb_window_t> *before) const
    {
        const std::vector<xcb_window_t> windows = topLevels();
        // Ask for everything first and read the answers after: one round trip.
        std::vector<xcb_get_property_cookie_t> pids;
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        for (const xcb_window_t w : windows) {
            pids.push_back(xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1));
            attributes.push_back(xcb_get_window_attributes(m_c, w));
        }
        bool found = false;
        for (size_t i = 0; i < windows.size(); ++i) {
            const auto p = own(xcb_get_property_reply(m_c, pids[i], nullptr));
            const auto a = own(xcb_get_window_attributes_reply(m_c, attributes[i], nullptr));
            if (found || !a || a->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            const bool hasPid = p && p->format == 32 && xcb_get_property_value_length(p.get()) == 4;
            if (hasPid)
                found = *static_cast<const uint32_t *>(xcb_get_property_value(p.get())) == uint32_t(pid);
            else if (before)
                found = !before->count(windows[i]);
        }
        return found;
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        const auto reply =
            own(xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_clientListAtom = XCB_ATOM_NONE;
};

// ---------------------------------------------------------------- processes

// On-CPU time of all threads of a process from schedstat (nanoseconds).
// Threads that ended keep the time last seen, so the sum never goes back.
class CpuMeter {
public:
    explicit CpuMeter(pid_t pid) : m_task("/proc/" + std::to_string(pid) + "/task") {}
    double totalMs()
    {
        if (DIR *dir = opendir(m_task.c_str())) {
            while (const dirent *entry = readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                const std::string path = m_task + "/" + entry->d_name + "/schedstat";
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0)
                    continue;
                char buffer[128];
                const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
                ::close(fd);
                if (n > 0) {
                    buffer[n] = '\0';
                    m_threads[std::atol(entry->d_name)] = std::strtoull(buffer, nullptr, 10);
                }
            }
            closedir(dir);
        }
        uint64_t sum = 0;
        for (const auto &thread : m_threads)
            sum += thread.second;
        return sum / 1e6;
    }

private:
    std::string m_task;
    std::map<long, uint64_t> m_threads;
};

double peakRssMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0; // kB
    }
    return NAN;
}

bool reaped(pid_t pid, int waitMs)
{
    const Clock::time_point start = Clock::now();
    for (;;) {
        const pid_t r = waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (msSince(start) >= waitMs)
            return false;
        usleep(2000);
    }
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    if (!reaped(pid, kTermWaitMs)) {
        kill(pid, SIGKILL);
        reaped(pid, 5000);
    }
}

struct Launch {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::string cwd;
    std::string stdoutPath = "/dev/null";
    std::string stderrPath = "/dev/null";
};

pid_t spawn(const Launch &l)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, l.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, l.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!l.cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, l.cwd.c_str());
    std::vector<char *> argv, env;
    for (const std::string &a : l.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : l.env)
        env.push_back(const_cast<char *>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Wall time of a process that runs to its end (the floor for reading a file).
double timeToExit(const Launch &l)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(l);
    if (pid < 0)
        return NAN;
    int status = 0;
    waitpid(pid, &status, 0);
    return msSince(start);
}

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

double median(std::vector<double> v)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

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
    if (access(program.c_str(), X_OK) != 0) {
        std::printf("start: %s is not there or cannot run\n", program.c_str());
        return 1;
    }
    Display x;
    if (!x.open()) {
        std::printf("start: cannot talk to the X display %s\n", display);
        return 1;
    }

    std::error_code noTemp;
    std::string pattern = (fs::temp_directory_path(noTemp) / "korvane-startbench-XXXXXX").string();
    if (noTemp || !mkdtemp(pattern.data())) {
        std::printf("start: no temporary folder\n");
        return 1;
    }
    const fs::path temp = pattern;
    struct Cleanup {
        fs::path path;
        ~Cleanup()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } cleanup{temp};
    const fs::path home = temp / "home", work = temp / "work", runtime = temp / "runtime";
    fs::create_directories(home);
    fs::create_directories(work);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);

    // The user's environment, but a fresh home and runtime folder and Qt on the X server.
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "HOME" && name != "QT_QPA_PLATFORM" && name.rfind("XDG_", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
    env.push_back("QT_QPA_PLATFORM=xcb");

    const fs::path log = temp / "korvane.log";
    auto korvane = [&](const fs::path &file) {
        // Each start is a first one: the recovery copies that the previous
        // run wrote on SIGTERM would be offered in a dialog.
        std::error_code ignored;
        fs::remove_all(home / ".local" / "state", ignored);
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
    std::vector<double> noFileReady, noFileShown, noFileCpu, noFilePeak, bareShown;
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
        const StartResult client = measureStart(x, bare, true, false);
        bareShown.push_back(client.shown ? client.shownMs : NAN);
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
    // The table, one line per row: measure, floor, ratio, goal.
    std::printf("table: start with no file, window shown and idle | %.1f ms | floor: bare X client %.1f ms | "
                "%.2fx | goal: keep\n",
                noFile, floorX, noFile / floorX);
    std::printf("table: start with a %s-line, %.1f MB file | %.1f ms, +%.1f ms over no file | floor: cat %.1f ms | "
                "big/no-file %.2fx | goal: the file adds at most 100 ms: %s\n",
                grouped(big.lines).c_str(), big.bytes / 1e6, bigMs, bigMs - noFile, median(big.catMs), bigMs / noFile,
                bigMs - noFile <= 100 ? "met" : "not met");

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
