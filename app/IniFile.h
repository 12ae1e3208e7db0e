#pragma once

#include <map>
#include <string>

// What a cIniFile does with its file.
enum IniMode : int {
    INI_MODE_NONE = 0,      // nothing loaded
    INI_MODE_READ = 1,      // read only
    INI_MODE_READWRITE = 2, // read, and written back whole when destroyed
};

// Keys and section names compare byte for byte (unsigned, case-sensitive) and
// are never trimmed.
using IniSection = std::map<std::string, std::string>;
using IniSections = std::map<std::string, IniSection>;

// An ini file held in memory as sections of key=value strings.
class cIniFile {
public:
    cIniFile() = default;
    cIniFile(const std::string& name, int mode);
    // In read-write mode, writes the whole content back to the file.
    virtual ~cIniFile();

    cIniFile(const cIniFile&) = delete;
    cIniFile& operator=(const cIniFile&) = delete;

    // Reads the file.  A missing file turns read-only mode into mode 0; in
    // read-write mode it will be created at destruction.
    void Load(const std::string& name, int mode);
    // Writes the sorted content after the two header comment lines.
    void Save();

    // out := the leading decimal number of the value (0 when there is none),
    // clamped to the int range.  Missing section and key are inserted with an
    // empty value.  Always true.
    bool GetInt(const std::string& section, const std::string& key, int& out);
    bool SetInt(const std::string& section, const std::string& key, int value);
    // Inserts nothing.
    bool HasSection(const std::string& section) const;

    // The section's keys; a missing section is inserted empty, and indexing a
    // missing key inserts it with an empty value.
    IniSection& operator[](const std::string& section) { return m_Sections[section]; }

    int GetMode() const { return m_Mode; }
    const std::string& GetName() const { return m_Name; }
    IniSections& GetSections() { return m_Sections; }

private:
    std::string m_Name;
    int m_Mode = INI_MODE_NONE;
    IniSections m_Sections;
};
