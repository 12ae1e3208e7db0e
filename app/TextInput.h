#pragma once

#include <cstdio>
#include <string>

// Reads one line without its "\n", and without the "\r" before it that files
// written on Windows carry; false at the end of the file.  A last line
// without a line end still counts.
bool ReadLine(std::FILE* file, std::string& line);

// Like atoi (leading blanks, optional sign, digits, anything after ignored)
// but a number past the int range gives the nearest end of the range.
int ParseInt(const std::string& text);
