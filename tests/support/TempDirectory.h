#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory under the system's temp directory, removed with all its
// contents when the object goes.  Enter() makes it the current directory
// until destruction, for code that works relative to the current directory.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glimbar-test-XXXXXX").string();
        if (char* made = mkdtemp(&pattern[0]))
            m_Path = made;
    }
    ~TempDirectory() {
        if (!m_Previous.empty())
            std::filesystem::current_path(m_Previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::string File(const std::string& relative) const { return (m_Path / relative).string(); }

    void Enter() {
        if (m_Previous.empty())
            m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
    }

    // Writes bytes exactly as given (binary), creating parent directories.
    void Write(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    std::string Read(const std::string& relative) const { return ReadFile(File(relative)); }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_Path;
    std::filesystem::path m_Previous;
};
