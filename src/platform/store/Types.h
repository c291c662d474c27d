#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "platform/store/IPreferenceStore.h"

namespace lw {

// One stored preference value; the alternative's index equals its PrefKind.
using PrefValue = std::variant<int, float, std::string>;

inline PrefKind KindOfValue(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// "int", "float" or "text".
const char* PrefKindName(PrefKind kind);

// Why a preference store could not be opened or saved.
enum class StoreFailure {
    Locked,      // another process holds the file's lock
    Full,        // no room left on the disk (or past the file size limit)
    ReadOnly,    // the file, its folder or its disk may not be written
    Permission,  // the file may not be read
    Other,       // any other failure of the file system or the database
};

// A preference store that cannot be opened, read or saved. The message names the file; Why() is
// a short reason for the player ("the disk is full").
class PreferenceStoreError : public std::runtime_error {
public:
    explicit PreferenceStoreError(const std::string& message, StoreFailure failure = StoreFailure::Other,
                                  std::string why = {})
        : std::runtime_error(message), failure_(failure), why_(std::move(why)) {}

    StoreFailure Failure() const { return failure_; }
    const std::string& Why() const { return why_; }

private:
    StoreFailure failure_;
    std::string why_;
};

}  // namespace lw
