/*
 * Gathers the plain files of a directory through ListDirectory, their names lower-cased by the
 * in-place helpers.
 */
#include "app/DirectoryList.h"

#include "platform/Directory.h"

#include <cctype>

void StrToLower(std::string& s) {
    // tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void StrToLower(char* s) {
    for (; *s; ++s)
        *s = static_cast<char>(std::tolower(static_cast<unsigned char>(*s)));
}

bool ListFiles(const std::string& directory, std::vector<std::string>& files) {
    std::vector<DirectoryEntry> entries;
    ListDirectory(directory, entries);
    for (DirectoryEntry& entry : entries) {
        if (entry.isDirectory)
            continue;
        StrToLower(entry.name);
        files.push_back(entry.name);
    }
    return true;
}
