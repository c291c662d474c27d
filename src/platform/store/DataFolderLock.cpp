#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/Log.h"

namespace lw {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kDataFolderLockName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // A folder that cannot hold the lock file (read-only, and none there yet) is locked itself.
    const bool onFolder = fd < 0;
    if (onFolder) fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot open the lock file {} ({}); the data folder is not locked", file.string(),
                   std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throw DataFolderBusy("Another Loomworks game is already running on the data folder " +
                                 dataDir.string() + " (it holds " +
                                 (onFolder ? std::string("a lock on the folder") : file.string()) +
                                 "). Close that game first, or play this one with another --data-dir.");
        }
        Log::Error("Cannot lock {} ({}); the data folder is not locked", file.string(), std::strerror(error));
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    // The lock file stays in the folder; only the descriptor is given up.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace lw
