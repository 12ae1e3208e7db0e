#pragma once

#include <string>
#include <vector>

// Lower-cases every character in place (C tolower).
void StrToLower(std::string& s);
void StrToLower(char* s);

// Appends the lower-cased names of the files (not the directories) in a
// directory, "" meaning the current one, in the order the system returns
// them.  A missing or empty directory appends nothing.  Always true.
bool ListFiles(const std::string& directory, std::vector<std::string>& files);
