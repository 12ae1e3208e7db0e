#include "app/Registry.h"

#include "platform/ConfigStore.h"

#include <cstring>

RegistryKey OpenRegistryKey(const char* subkey) {
    // There is no machine-wide hive to fall back on: values are per user.
    return RegistryKey{OpenConfigKey(subkey ? subkey : "")};
}

bool WriteRegistryString(const char* subkey, const char* valueName, const char* text, int length) {
    if (!valueName || !text || length < 0)
        return false;
    RegistryKey key = OpenRegistryKey(subkey);
    if (!key)
        return false;
    // Never read past the text's own end, whatever length says.
    const void* end = std::memchr(text, '\0', static_cast<std::size_t>(length));
    std::size_t size = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                           : static_cast<std::size_t>(length);
    return SetConfigValue(key.file, valueName, std::string(text, size));
}
