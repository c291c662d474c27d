/*
 * Walks the system's list of network interfaces and stops at the first that counts as a
 * connection.
 */
#include "app/DesktopAppFacts.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace lw {

bool DesktopAppFacts::IsNetworkReachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        // Entries may come without an address; those do not count.
        up = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

}  // namespace lw
