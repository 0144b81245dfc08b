// Typing as a user types: keys sent through the X server (XTest) into the
// real program's window, each key's latency the time to the first changed
// pixel of the window (XDamage), and its CPU time (all threads, from
// /proc/PID/task/*/schedstat) from the key until the program is idle again.
// Beside it, in the same run and typed into the same way: a bare QScintilla
// editor with the same colouring, font and margins (korvane_bare_editor, the
// editing component's own cost) and Geany when it is installed. Then the
// first Return in a 1,000,000-line page against the keys after it.
// Nothing of the program is linked in. Needs an X server (make bench runs
// under Xvfb).
#include "GeneratedPascal.h"
#include "ScratchUser.h"
#include "WatchedProcess.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace watch;
namespace fs = std::filesystem;

namespace {

std::string environmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

constexpr double kShowTimeoutMs = 60000;
constexpr double kSettleMs = 60;          // idle: this long...
constexpr double kSettleCpuMs = 0.3;      // ...with at most this much CPU
constexpr double kSettleTimeoutMs = 20000; // a program still busy then is taken as it is
constexpr double kPaintTimeoutMs = 3000;  // no changed pixel by then: the key is counted as lost
constexpr int kRounds = 3;                // fresh starts of each program, in turns

// Key symbols (X11/keysymdef.h).
constexpr uint32_t kReturn = 0xff0d, kEnd = 0xff57, kControl = 0xffe3;

// What is typed at the end of the unit, on a new comment line (a comment,
// so that no editor's completion list opens and takes a key).
const char kTyped[] = "the quick brown fox jumps over the lazy dog and back";

// The X server's side: keys in, damage out.
class Keyboard {
public:
    explicit Keyboard(const Display &display) : m_display(display), m_c(display.connection())
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        m_minCode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const auto map = own(xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, uint8_t(count)), nullptr));
        if (map) {
            m_perCode = map->keysyms_per_keycode;
            const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
            m_syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map.get()));
        }
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_c, &xcb_test_id);
        m_ok = map && damage && damage->present && test && test->present;
        if (m_ok) {
            m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
            std::free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        }
    }
    bool ok() const { return m_ok; }
    xcb_connection_t *connection() const { return m_c; }

    // The key code that gives `sym` without modifiers, or 0.
    uint8_t code(uint32_t sym) const
    {
        for (size_t i = 0; m_perCode && i < m_syms.size(); i += m_perCode)
            if (m_syms[i] == sym)
                return uint8_t(m_minCode + i / m_perCode);
        return 0;
    }

    void watch(xcb_window_t window)
    {
        m_damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, m_damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(m_c);
    }
    void unwatch()
    {
        xcb_damage_destroy(m_c, m_damage);
        xcb_flush(m_c);
        drain();
    }

    void focus(xcb_window_t window)
    {
        const uint32_t geometry[] = {0, 0, 1000, 760};
        xcb_configure_window(m_c, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             geometry);
        const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(m_c, window, XCB_CONFIG_WINDOW_STACK_MODE, above);
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }

    void press(uint8_t code, bool down)
    {
        xcb_test_fake_input(m_c, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, m_display.root(), 0,
                            0, 0);
    }

    // Forgets the damage so far: the next change of the window reports again.
    void rearm()
    {
        xcb_damage_subtract(m_c, m_damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_c);
        // The round trip makes sure the server has done both.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        drain();
    }

    // Waits for the window's next damage; false after `timeoutMs`.
    bool waitDamage(double timeoutMs)
    {
        const Clock::time_point start = Clock::now();
        for (;;) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
                const bool damaged = (e->response_type & 0x7f) == m_damageEvent;
                std::free(e);
                if (damaged)
                    return true;
            }
            const double left = timeoutMs - msSince(start);
            if (left <= 0)
                return false;
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&fd, 1, std::max(1, int(left)));
        }
    }

private:
    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c))
            std::free(e);
    }

    const Display &m_display;
    xcb_connection_t *m_c;
    std::vector<xcb_keysym_t> m_syms;
    int m_perCode = 0;
    int m_minCode = 8;
    uint8_t m_damageEvent = 0;
    xcb_damage_damage_t m_damage = 0;
    bool m_ok = false;
};

// The X server's process (it draws for clients that draw through it): an
// Xvfb whose arguments name this display.
pid_t xServerPid()
{
    const char *display = std::getenv("DISPLAY");
    const std::string name = display ? display : "";
    DIR *proc = opendir("/proc");
    pid_t found = -1;
    while (proc && found < 0) {
        const dirent *entry = readdir(proc);
        if (!entry)
            break;
        const pid_t pid = std::atoi(entry->d_name);
        if (pid <= 0)
            continue;
        std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
        std::string cmd((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        for (size_t at = 0; at < cmd.size();) {
            const size_t end = cmd.find('\0', at);
            args.push_back(cmd.substr(at, end - at));
            at = end == std::string::npos ? cmd.size() : end + 1;
        }
        if (args.empty() || fs::path(args[0]).filename() != "Xvfb")
            continue;
        for (const std::string &a : args)
            if (a == name)
                found = pid;
    }
    if (proc)
        closedir(proc);
    return found;
}

// Waits until the process has been idle for kSettleMs; answers its CPU time
// at the start of that idle stretch (the end of its last activity).
double settle(CpuMeter &cpu, pid_t pid, double timeoutMs = kSettleTimeoutMs)
{
    const Clock::time_point start = Clock::now();
    double quietSince = 0, quietCpu = cpu.totalMs();
    for (;;) {
        usleep(2000);
        const double t = msSince(start), c = cpu.totalMs();
        if (c - quietCpu > kSettleCpuMs) {
            quietSince = t;
            quietCpu = c;
        } else if (t - quietSince >= kSettleMs || t > timeoutMs || waitpid(pid, nullptr, WNOHANG) == pid) {
            return quietCpu;
        }
    }
}

struct KeyCost {
    double latencyMs = NAN; // to the first changed pixel
    double cpuMs = NAN;     // the program's, to idle
    double serverMs = NAN;  // the X server's in the same time
};

struct Subject {
    std::string name;
    std::function<Launch(const fs::path &file)> launch;
};

// One started program, its window found, focused and idle.
class Session {
public:
    Session(const Display &display, Keyboard &keys, const Launch &l) : m_keys(keys)
    {
        m_pid = spawn(l);
        if (m_pid < 0)
            return;
        m_cpu = std::make_unique<CpuMeter>(m_pid);
        const Clock::time_point start = Clock::now();
        while (!(m_window = display.windowOf(m_pid)) && msSince(start) < kShowTimeoutMs
               && waitpid(m_pid, nullptr, WNOHANG) != m_pid)
            usleep(5000);
        if (!m_window)
            return;
        settle(*m_cpu, m_pid);
        keys.focus(m_window);
        settle(*m_cpu, m_pid);
        keys.watch(m_window);
    }
    ~Session()
    {
        if (m_window)
            m_keys.unwatch();
        if (m_pid > 0)
            stop(m_pid);
    }
    bool ok() const { return m_window != 0; }

    // A key (with Control held when asked), measured.
    KeyCost type(uint32_t sym, bool control, CpuMeter *server)
    {
        KeyCost cost;
        const uint8_t code = m_keys.code(sym), ctrl = m_keys.code(kControl);
        if (!code)
            return cost;
        m_keys.rearm();
        const double cpu0 = m_cpu->totalMs(), server0 = server ? server->totalMs() : NAN;
        const Clock::time_point sent = Clock::now();
        if (control)
            m_keys.press(ctrl, true);
        m_keys.press(code, true);
        m_keys.press(code, false);
        if (control)
            m_keys.press(ctrl, false);
        xcb_flush(m_keys.connection());
        if (m_keys.waitDamage(kPaintTimeoutMs))
            cost.latencyMs = msSince(sent);
        cost.cpuMs = settle(*m_cpu, m_pid) - cpu0;
        if (server)
            cost.serverMs = server->totalMs() - server0;
        return cost;
    }

private:
    Keyboard &m_keys;
    pid_t m_pid = -1;
    xcb_window_t m_window = 0;
    std::unique_ptr<CpuMeter> m_cpu;
};

struct Figures {
    std::vector<double> latency, cpu, server; // per key, all rounds
    int lost = 0;                             // keys that changed no pixel
    void take(const KeyCost &k)
    {
        if (std::isnan(k.latencyMs))
            ++lost;
        else
            latency.push_back(k.latencyMs);
        cpu.push_back(k.cpuMs);
        server.push_back(k.serverMs);
    }
};

double mean(const std::vector<double> &v)
{
    double sum = 0;
    int n = 0;
    for (const double x : v)
        if (!std::isnan(x)) {
            sum += x;
            ++n;
        }
    return n ? sum / n : NAN;
}

double percentile(std::vector<double> v, double p)
{
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Types kTyped on a new comment line at the end of `file`, in a fresh start
// of the subject; adds each key's cost.
bool typeAtEnd(const Display &display, Keyboard &keys, const Subject &s, const fs::path &file, CpuMeter *server,
               Figures &f)
{
    Session session(display, keys, s.launch(file));
    if (!session.ok())
        return false;
    // Not measured: to the end, a new line, the comment's start.
    session.type(kEnd, true, nullptr);
    session.type(kReturn, false, nullptr);
    session.type('/', false, nullptr);
    session.type('/', false, nullptr);
    session.type(' ', false, nullptr);
    for (const char *c = kTyped; *c; ++c)
        f.take(session.type(uint32_t(*c), false, server));
    return true;
}

// The first Return after the start with `file`, then kLater more.
constexpr int kLater = 8;
bool returnsInBigPage(const Display &display, Keyboard &keys, const Subject &s, const fs::path &file,
                      Figures &first, Figures &later)
{
    Session session(display, keys, s.launch(file));
    if (!session.ok())
        return false;
    first.take(session.type(kReturn, false, nullptr));
    for (int i = 0; i < kLater; ++i)
        later.take(session.type(kReturn, false, nullptr));
    return true;
}

} // namespace

int main()
{
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("typing: skipped (no X display)\n");
        return 0;
    }
    const char *buildDir = std::getenv("KORVANE_BUILD_DIR");
    const std::string build = buildDir && *buildDir ? buildDir : ".";
    const std::string korvane = build + "/korvane", bare = build + "/bench/korvane_bare_editor";
    for (const std::string &p : {korvane, bare})
        if (access(p.c_str(), X_OK) != 0) {
            std::printf("typing: %s is not there or cannot run\n", p.c_str());
            return 1;
        }
    Display x;
    if (!x.open()) {
        std::printf("typing: cannot talk to the X display %s\n", display);
        return 1;
    }
    Keyboard keys(x);
    if (!keys.ok()) {
        std::printf("typing: the X server has no XTest or no DAMAGE extension\n");
        return 1;
    }
    const pid_t serverPid = xServerPid();
    std::unique_ptr<CpuMeter> server = serverPid > 0 ? std::make_unique<CpuMeter>(serverPid) : nullptr;

    ScratchUser user("korvane-typingbench");
    if (!user.ok()) {
        std::printf("typing: no temporary folder\n");
        return 1;
    }
    user.keepSettingsBeside(korvane);
    const fs::path temp = user.folder(), geanyConfig = temp / "geany";
    fs::create_directories(geanyConfig);
    {
        // Geany in the pages' font (13 pixels at 96 dpi), its tips and
        // session off.
        std::ofstream conf(geanyConfig / "geany.conf");
        conf << "[geany]\neditor_font=Courier New 10\nshow_tips=false\npref_main_load_session=false\n"
                "pref_main_save_winpos=false\n";
    }
    const fs::path unit = temp / "generated.pas", big = temp / "big.pas";
    generated::writePascal(unit, 5000, true);
    generated::writePascal(big, 1000000);

    user.addToEnvironment("NO_AT_BRIDGE=1");
    auto launch = [&](std::vector<std::string> argv) {
        Launch l;
        l.argv = std::move(argv);
        l.env = user.environment();
        l.cwd = temp.string();
        return l;
    };
    const Subject korvaneSubject{"Korvane", [&](const fs::path &file) {
                                     user.forgetState();
                                     return launch({korvane, file.string()});
                                 }};
    const Subject bareSubject{"bare QScintilla", [&](const fs::path &file) { return launch({bare, file.string()}); }};
    const std::string geany = [] {
        for (const char *dir : {"/usr/bin/geany", "/usr/local/bin/geany"})
            if (access(dir, X_OK) == 0)
                return std::string(dir);
        return std::string();
    }();
    const Subject geanySubject{"Geany", [&](const fs::path &file) {
                                   return launch({geany, "-c", geanyConfig.string(), "-i", file.string()});
                               }};
    // An earlier build of the program, typed into beside this one when
    // given: before and after a change in the same run.
    const std::string earlier = environmentValue("KORVANE_TYPING_EARLIER");
    if (!earlier.empty())
        user.keepSettingsBeside(earlier);
    const Subject earlierSubject{"Korvane (earlier build)", [&](const fs::path &file) {
                                     user.forgetState();
                                     return launch({earlier, file.string()});
                                 }};
    std::vector<const Subject *> subjects = {&korvaneSubject, &bareSubject};
    if (!geany.empty())
        subjects.push_back(&geanySubject);
    if (!earlier.empty())
        subjects.push_back(&earlierSubject);
    std::vector<const Subject *> bigSubjects = {&korvaneSubject, &bareSubject};
    if (!earlier.empty())
        bigSubjects.push_back(&earlierSubject);

    const Clock::time_point begin = Clock::now();
    // Typing at the end of the unit: every program once per round, in turns,
    // so that a busy moment of the shared machine weighs on all alike.
    std::map<std::string, Figures> typing;
    for (int round = 0; round < kRounds; ++round)
        for (const Subject *s : subjects)
            if (!typeAtEnd(x, keys, *s, unit, server.get(), typing[s->name])) {
                std::printf("typing: %s showed no window\n", s->name.c_str());
                return 1;
            }
    const int typed = int(std::strlen(kTyped));
    for (const Subject *s : subjects) {
        const Figures &f = typing[s->name];
        std::printf("typing, %s, end of a 5,000-line unit (%d keys x %d starts): CPU %.2f ms per key "
                    "(X server %.2f ms); latency median %.2f ms, 90th percentile %.2f ms%s\n",
                    s->name.c_str(), typed, kRounds, mean(f.cpu), mean(f.server), percentile(f.latency, 0.5),
                    percentile(f.latency, 0.9),
                    f.lost ? (", " + std::to_string(f.lost) + " keys changed no pixel").c_str() : "");
    }
    if (geany.empty())
        std::printf("typing, Geany: skipped (not installed)\n");
    const Figures &k = typing[korvaneSubject.name], &b = typing[bareSubject.name];
    const double kCpu = mean(k.cpu), bCpu = mean(b.cpu), kLat = percentile(k.latency, 0.5),
                 bLat = percentile(b.latency, 0.5);
    std::string geanyText = "Geany not installed";
    bool met = true;
    if (!geany.empty()) {
        const Figures &g = typing[geanySubject.name];
        const double gCpu = mean(g.cpu), gLat = percentile(g.latency, 0.5);
        char s[160];
        std::snprintf(s, sizeof s, "Geany %.2f ms CPU, %.2f ms latency (%.2fx, %.2fx)", gCpu, gLat, kCpu / gCpu,
                      kLat / gLat);
        geanyText = s;
        met = kCpu <= gCpu && kLat <= gLat;
    }
    std::printf("table: a key typed at the end of a 5,000-line unit | CPU %.2f ms, latency %.2f ms | floor: bare "
                "QScintilla CPU %.2f ms, latency %.2f ms | %.2fx, %.2fx | %s | goal: no more than Geany's: %s\n",
                kCpu, kLat, bCpu, bLat, kCpu / bCpu, kLat / bLat, geanyText.c_str(),
                geany.empty() ? "not measured" : met ? "met" : "not met");

    // The first Return in a big page, against the Returns after it.
    std::map<std::string, Figures> firsts, laters;
    for (int round = 0; round < 2; ++round)
        for (const Subject *s : bigSubjects)
            if (!returnsInBigPage(x, keys, *s, big, firsts[s->name], laters[s->name])) {
                std::printf("typing: %s showed no window with the 1,000,000-line file\n", s->name.c_str());
                return 1;
            }
    std::vector<double> ratio;
    for (const Subject *s : bigSubjects) {
        const Figures &f = firsts[s->name], &l = laters[s->name];
        const double firstCpu = percentile(f.cpu, 0), laterCpu = percentile(l.cpu, 0.5);
        ratio.push_back(firstCpu / laterCpu);
        std::printf("first Return, %s, 1,000,000-line page (best of 2 starts): CPU %.1f ms, latency %.1f ms; "
                    "later Returns (median of %d): CPU %.2f ms, latency %.2f ms; first/later CPU %.1fx\n",
                    s->name.c_str(), firstCpu, percentile(f.latency, 0), 2 * kLater, laterCpu,
                    percentile(l.latency, 0.5), firstCpu / laterCpu);
    }
    const double kFirst = percentile(firsts[korvaneSubject.name].cpu, 0),
                 kLater = percentile(laters[korvaneSubject.name].cpu, 0.5),
                 bFirst = percentile(firsts[bareSubject.name].cpu, 0);
    std::printf("table: the first Return in a 1,000,000-line page | CPU %.1f ms | floor: a later Return %.2f ms, "
                "bare QScintilla's first %.1f ms | %.1fx a later key (bare %.1fx) | goal: within 3x a later key: "
                "%s\n",
                kFirst, kLater, bFirst, ratio[0], ratio[1], ratio[0] <= 3 ? "met" : "not met");
    std::printf("typing benchmark took %.1f s\n", msSince(begin) / 1000);
    return 0;
}
