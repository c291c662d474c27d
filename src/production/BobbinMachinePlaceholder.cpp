/*
 * Matches a stop name exactly against four names and returns the leg assigned to it, or null for
 * an unknown name or unset leg.
 */
#include "production/BobbinMachinePlaceholder.h"

namespace lw {

SplinePath* BobbinMachinePlaceholder::GetPath(const std::string& name) {
    if (name == "Move_Destination_Storage") return destination_to_Storage;
    if (name == "Move_Storage_Machine") return storage_to_Machine;
    if (name == "Move_Machine_Storage") return machine_to_Storage;
    if (name == "Move_Machine_Destination") return machine_to_Destination;
    return nullptr;
}

}  // namespace lw
