#pragma once

// A user of the program's own for a benchmark that starts it from outside:
// a fresh temporary folder with a home and a runtime folder in it, removed
// at the end, and the user's environment pointed at them (and Qt at the X
// server). Shared by the benchmarks that start the real program.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace watch {

class ScratchUser {
public:
    // prefix names the folder ("korvane-startbench"); ok() tells whether it
    // could be made.
    explicit ScratchUser(const std::string &prefix)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
        if (error || !mkdtemp(pattern.data()))
            return;
        m_folder = pattern;
        m_home = m_folder / "home";
        m_runtime = m_folder / "runtime";
        fs::create_directories(m_home, error);
        fs::create_directories(m_runtime, error);
        fs::permissions(m_runtime, fs::perms::owner_all, error);
        for (char **e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (name != "HOME" && name != "QT_QPA_PLATFORM" && name.rfind("XDG_", 0) != 0)
                m_environment.push_back(entry);
        }
        m_environment.push_back("HOME=" + m_home.string());
        m_environment.push_back("XDG_RUNTIME_DIR=" + m_runtime.string());
        m_environment.push_back("QT_QPA_PLATFORM=xcb");
    }
    ~ScratchUser()
    {
        putBackSettings();
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    ScratchUser(const ScratchUser &) = delete;
    ScratchUser &operator=(const ScratchUser &) = delete;

    bool ok() const { return !m_folder.empty(); }
    const std::filesystem::path &folder() const { return m_folder; }
    const std::filesystem::path &home() const { return m_home; }
    const std::vector<std::string> &environment() const { return m_environment; }
    void addToEnvironment(const std::string &entry) { m_environment.push_back(entry); }
    // A program run from its build folder keeps its settings beside it
    // (korvane.cfg for korvane): kept as found, put back before each start
    // and at the end, so that every start finds the same window size and
    // lists whatever the start before it (or a test) wrote there.
    void keepSettingsBeside(const std::string &program)
    {
        Kept kept;
        kept.path = std::filesystem::path(program).replace_extension(".cfg");
        std::ifstream in(kept.path, std::ios::binary);
        if (in)
            kept.bytes = std::string(std::istreambuf_iterator<char>(in), {});
        m_settings.push_back(kept);
    }
    // Each start a first one: the recovery copies a previous start wrote
    // on SIGTERM would be offered in a dialog; the settings beside the
    // program are as they were found.
    void forgetState() const
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_home / ".local" / "state", ignored);
        putBackSettings();
    }

private:
    struct Kept {
        std::filesystem::path path;
        std::optional<std::string> bytes; // none: there was no file
    };
    void putBackSettings() const
    {
        for (const Kept &kept : m_settings) {
            std::error_code ignored;
            if (!kept.bytes) {
                std::filesystem::remove(kept.path, ignored);
                continue;
            }
            std::ofstream out(kept.path, std::ios::binary | std::ios::trunc);
            out << *kept.bytes;
        }
    }

    std::filesystem::path m_folder, m_home, m_runtime;
    std::vector<std::string> m_environment;
    std::vector<Kept> m_settings;
};

} // namespace watch
