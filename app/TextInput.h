#pragma once

#include <cstdio>
#include <string>

// Reads one line without its "\n", and without the "\r" before it that files
// written on Windows carry; false at the end of the file.  A last line
// without a line end still counts.
bool ReadLine(std::FILE* file, std::string& line);

// What is left of a file, read in large blocks: for files that may hold lines
// of many megabytes, which a character at a time would read for seconds.
std::string ReadRest(std::FILE* file);
// The line of `text` that starts at `pos`, by ReadLine's rules, and `pos`
// moved past it; false once `pos` is at the end.
bool NextLine(const std::string& text, std::size_t& pos, std::string& line);

// Like atoi (leading blanks, optional sign, digits, anything after ignored)
// but a number past the int range gives the nearest end of the range.
int ParseInt(const std::string& text);
