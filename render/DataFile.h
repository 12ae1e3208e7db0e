#pragma once

#include <string>
#include <vector>

// Whole-file reads for the resource readers.  Files are opened through the
// data-file lookup (case-insensitive fallback, '\' read as '/').

// False when the file cannot be opened.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes);

// Reads a text file as lines.  Lines end at a line feed; a carriage return
// before it is dropped, so files saved on Windows read the same.  False when
// the file cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Splits text into lines the same way.
std::vector<std::string> SplitTextLines(const std::string& text);
