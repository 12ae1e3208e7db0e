#pragma once

#include <string>

// A per-user registry key, opened (and created when missing) by
// OpenRegistryKey.  Nothing has to be closed.
struct RegistryKey {
    std::string file; // "" when the key could not be opened

    explicit operator bool() const { return !file.empty(); }
};

RegistryKey OpenRegistryKey(const char* subkey);

// Stores length bytes of text (the caller counts no terminator) as the named
// string value of the key.  False when the key cannot be opened or written;
// the game ignores the result.
bool WriteRegistryString(const char* subkey, const char* valueName, const char* text, int length);
