#pragma once
#include <filesystem>
#include <stdexcept>

namespace lw {

// The file in the data folder that the running game holds an advisory lock on.
inline constexpr const char* kDataFolderLockName = "loomworks.lock";

// Another process is playing on the same data folder; the message names the folder.
class DataFolderBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One game per data folder: an exclusive advisory lock (flock) on "loomworks.lock" in the folder,
// held for the life of the object and released by the system when the process ends, however it
// ends. A second game on the folder fails to take it and must not start (two games on one store
// would each overwrite the other's whole run). Throws DataFolderBusy when another process holds
// the lock. A folder where the lock file can neither be created nor opened (read-only, with no
// lock file yet) is locked itself (the lock is on the folder), so two games cannot play one
// read-only folder either; only a folder that cannot even be opened is not locked (Held() false).
// A child made by fork() shares the lock of its parent.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace lw
