#pragma once

#include <string>

// Per-user named values, the stand-in for the registry: a key path such as
// "Software\Tesmora\Glimbar" names a small file under $XDG_CONFIG_HOME (else
// ~/.config) holding one "name=text" line per value.

// The file of a key, with its directories created; "" when the key path is
// unusable (empty, "." or ".." components) or no configuration directory can
// be made.
std::string OpenConfigKey(const std::string& keyPath);

// Sets one value in a key's file, keeping its other values.  Names holding
// '=' or a line end and texts holding a line end are refused.  False on any
// failure.
bool SetConfigValue(const std::string& keyFile, const std::string& name, const std::string& text);
