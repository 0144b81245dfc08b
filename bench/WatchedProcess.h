/*
 * Starts a program as a child process, looks for its windows on the X server, reads its CPU time
 * and peak memory from /proc, and ends it. The pid that spawn() returns ties the parts together:
 * Display compares it with the windows' _NET_WM_PID, CpuMeter and peakRssMiB() build their /proc
 * paths from it, and stop() signals and collects it. Display::open() has to succeed before the
 * window queries, and peak memory has to be read before the process ends. A time or memory figure
 * that could not be had is NAN, which median() leaves out.
 */
#pragma once

// Watching a program from outside, as a user sees it: started as a separate
// process, its windows seen through the X server, its CPU time and memory
// read from /proc. Shared by the benchmarks that measure the real program.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

namespace watch {

constexpr int kTermWaitMs = 2000; // a stopped program's time to end before it is killed

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so setting the system's time during a run does not distort it.
inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// ---------------------------------------------------------------- X11

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// An xcb reply is allocated with malloc and is the caller's to free. A failed request gives a null
// reply, which becomes an empty pointer that callers test.
template <typename T> XcbReply<T> own(T *reply) { return XcbReply<T>(reply, &std::free); }

// Owns the X connection and closes it in the destructor, so hand it on by reference.
class Display {
public:
    bool open()
    {
        int screenNumber = 0;
        // xcb_connect reports failure through a connection in an error state, which still has to
        // be released; m_c keeps it for the destructor.
        m_c = xcb_connect(nullptr, &screenNumber);
        if (!m_c || xcb_connection_has_error(m_c))
            return false;
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        // Screens can only be reached by stepping through them: with DISPLAY=:0.1 screenNumber is
        // 1 and one step is made. rem counts the screens left, so 0 means there is no such screen.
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
        // Under a window manager that puts windows into frames, the program's own window is no
        // longer a child of the root and is found only in this list. The 4096 counts 32-bit units,
        // while the value length is in bytes: 12 bytes are 3 windows.
        const auto list = own(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, m_root, m_clientListAtom, XCB_ATOM_WINDOW, 0, 4096), nullptr));
        if (list && list->format == 32) {
            const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
            windows.assign(ids, ids + xcb_get_property_value_length(list.get()) / 4);
        }
        // Needed where no window manager keeps a list. A window may then be in the result twice,
        // which neither shown() nor windowOf() minds.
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
        // Goes through all windows even after a match, because each request sent above has a reply
        // that must be fetched and freed.
        for (size_t i = 0; i < windows.size(); ++i) {
            const auto p = own(xcb_get_property_reply(m_c, pids[i], nullptr));
            const auto a = own(xcb_get_window_attributes_reply(m_c, attributes[i], nullptr));
            // A window may vanish between the listing and its reply, which is then null. Viewable
            // means that its ancestors are mapped too, so a window in a hidden frame does not
            // count.
            if (found || !a || a->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            const bool hasPid = p && p->format == 32 && xcb_get_property_value_length(p.get()) == 4;
            // A pid that is set decides alone: a new window of another process is not taken.
            // Passing null for `before` turns the fallback off.
            if (hasPid)
                found = *static_cast<const uint32_t *>(xcb_get_property_value(p.get())) == uint32_t(pid);
            else if (before)
                found = !before->count(windows[i]);
        }
        return found;
    }

    // The biggest mapped top-level window that `pid` owns by _NET_WM_PID
    // (the main window, not a tool tip), or 0.
    xcb_window_t windowOf(pid_t pid) const
    {
        xcb_window_t best = 0;
        long bestArea = 0;
        for (const xcb_window_t w : topLevels()) {
            const auto p = own(xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
            // Tested first, so that only the program's own windows cost the two further round
            // trips below.
            if (!p || p->format != 32 || xcb_get_property_value_length(p.get()) != 4
                || *static_cast<const uint32_t *>(xcb_get_property_value(p.get())) != uint32_t(pid))
                continue;
            const auto a = own(xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr));
            const auto g = own(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr));
            if (!a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            const long area = long(g->width) * g->height;
            // Strictly greater, so a window listed twice or one of equal size leaves the first
            // choice in place.
            if (area > bestArea) {
                best = w;
                bestArea = area;
            }
        }
        return best;
    }

    xcb_connection_t *connection() const { return m_c; }
    xcb_window_t root() const { return m_root; }

private:
    xcb_atom_t atom(const char *name) const
    {
        // The 0 has the server create a name it does not know yet, so NONE comes back only when
        // the request failed.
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
    // A thread counts with what the last call that saw it read, so time used after that call, or
    // by a thread that came and went between two calls, is not in the sum.
    double totalMs()
    {
        if (DIR *dir = opendir(m_task.c_str())) {
            while (const dirent *entry = readdir(dir)) {
                if (entry->d_name[0] == '.')
                    continue;
                const std::string path = m_task + "/" + entry->d_name + "/schedstat";
                const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                // The thread ended after the folder was read; its earlier figure stays in
                // m_threads.
                if (fd < 0)
                    continue;
                char buffer[128];
                const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
                ::close(fd);
                if (n > 0) {
                    buffer[n] = '\0';
                    // The first number is the time on the CPU, and strtoull stops at the space
                    // after it: "1500000 2000 7" counts as 1.5 ms. It is a running total, so it
                    // replaces the old value instead of being added.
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

// The kernel keeps this high-water mark itself, so one reading late in the run is enough: "VmHWM:
// 51200 kB" gives 50. A process that has ended has no such line, and the result is NAN.
inline double peakRssMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0; // kB
    }
    return NAN;
}

// Polls until the child has ended and been collected, at least once even with waitMs 0. ECHILD
// counts as ended, as there is nothing left to wait for. After true the pid may be given to
// another process and must not be used again.
inline bool reaped(pid_t pid, int waitMs)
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

// Never pass the -1 of a failed spawn(): kill() takes it as every process the user may signal.
inline void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    if (!reaped(pid, kTermWaitMs)) {
        kill(pid, SIGKILL);
        // Even a killed child stays a zombie until it is waited for.
        reaped(pid, 5000);
    }
}

// argv needs at least the program, which is searched for in PATH when it has no slash. env is the
// child's whole environment, with nothing inherited; an empty cwd keeps the current folder.
struct Launch {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    std::string cwd;
    std::string stdoutPath = "/dev/null";
    std::string stderrPath = "/dev/null";
};

inline pid_t spawn(const Launch &l)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, l.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, l.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order they were added, so relative output paths are resolved before the
    // change of folder.
    if (!l.cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, l.cwd.c_str());
    // These arrays only borrow the strings of `l`, which outlive the call, and each must end with
    // a null pointer.
    std::vector<char *> argv, env;
    for (const std::string &a : l.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : l.env)
        env.push_back(const_cast<char *>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the return value, not in errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Wall time of a process that runs to its end (the floor for reading a file).
inline double timeToExit(const Launch &l)
{
    // Taken before spawn(), so creating the process is part of the time.
    const Clock::time_point start = Clock::now();
    const pid_t pid = spawn(l);
    if (pid < 0)
        return NAN;
    int status = 0;
    waitpid(pid, &status, 0);
    return msSince(start);
}

inline double median(std::vector<double> v)
{
    // NAN compares false with everything, which would break the order std::sort relies on. {3,
    // NAN, 1, 2, 10} becomes 1, 2, 3, 10 and gives 2.5.
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}


} // namespace watch
