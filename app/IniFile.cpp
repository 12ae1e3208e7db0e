/*
 * Keeps an ini file as a map of sections, each a map of keys to string values. Load fills the maps
 * line by line, the accessors read or change them in memory, and Save rebuilds the whole text from
 * them. Lines starting with ';' are skipped on reading, so a user's own comments do not survive a
 * save.
 */
#include "app/IniFile.h"

#include "app/Log.h"
#include "app/TextInput.h"
#include "platform/Directory.h"
#include "platform/SafeFile.h"

#include <cstdio>

cIniFile::cIniFile(const std::string& name, int mode) {
    Load(name, mode);
}

cIniFile::~cIniFile() {
    if (m_Mode == INI_MODE_READWRITE && !m_Name.empty())
        Save();
}

void cIniFile::Load(const std::string& name, int mode) {
    m_Name = name;
    m_Mode = mode;
    std::FILE* file = OpenDataFile(name, "r");
    // In read-write mode the mode stays as it is here, so the destructor still saves.
    if (!file) {
        if (m_Mode == INI_MODE_READ)
            m_Mode = INI_MODE_NONE;
        return;
    }
    std::string current;
    std::string line;
    while (ReadLine(file, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        // "[VIDEO]" has 7 characters, and the 5 between the brackets name the section.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            current = line.substr(1, line.size() - 2);
            // The bare lookup inserts the section, so HasSection finds it even when no key
            // follows.
            m_Sections[current];
            continue;
        }
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c". A repeated key keeps
        // its last value.
        std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            m_Sections[current][line];
        else
            m_Sections[current][line.substr(0, equals)] = line.substr(equals + 1);
    }
    std::fclose(file);
}

void cIniFile::Save() {
    std::string text = "; Vantor ini-file\n; Glimbar by Tesmora\n\n";
    for (const auto& section : m_Sections) {
        text += "[" + section.first + "]\n";
        for (const auto& entry : section.second) {
            text += entry.first + "=" + entry.second;
            // Reading drops one CR before each line end (files written on
            // Windows); a value that ends in CR keeps it through one more.
            if (!entry.second.empty() && entry.second.back() == '\r')
                text += '\r';
            text += "\n";
        }
        text += "\n";
    }
    if (!WriteFileSafely(ResolveDataFilePath(m_Name), text))
        g_Log.Print("INI: Save %s - failed\n", m_Name.c_str());
}

bool cIniFile::GetInt(const std::string& section, const std::string& key, int& out) {
    out = ParseInt(m_Sections[section][key]);
    return true;
}

bool cIniFile::SetInt(const std::string& section, const std::string& key, int value) {
    m_Sections[section][key] = std::to_string(value);
    return true;
}

bool cIniFile::HasSection(const std::string& section) const {
    return m_Sections.count(section) != 0;
}
