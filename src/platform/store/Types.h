#pragma once
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/store/IPreferenceStore.h"

namespace lw {

// One stored preference value; the alternative's index equals its PrefKind.
using PrefValue = std::variant<int, float, std::string>;

inline PrefKind KindOfValue(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// "int", "float" or "text".
const char* PrefKindName(PrefKind kind);

// A preference store that cannot be opened, read or saved; the message names the file.
class PreferenceStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lw
