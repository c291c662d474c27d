#pragma once
// Enumerations of the managers and the names a manager kind is shown with. Values are stored as
// integers in the managers' saved records, so they never change.
#include "core/StationTable.h"
#include "core/Types.h"

namespace lw {

// Which panel a manager uses: a trolley line's or a machine's.
enum class ManagerType { FarmTrolly = 0, Machine = 1 };

enum class ManagerCategory { Rare = 0, Epic = 1 };

// The name a manager's kind is shown with on the panel, in the player's words ("Bobbin 1", "Farm
// trolley"); empty for none.
constexpr const char* ManagerSubTypeDisplayName(ManagerSubType type) {
    switch (type) {
        case ManagerSubType::none:
            return "";
        case ManagerSubType::bobbin_1:
            return "Bobbin 1";
        case ManagerSubType::bobbin_2:
            return "Bobbin 2";
        case ManagerSubType::FarmTrolly:
            return "Farm trolley";
        case ManagerSubType::PackagingTrolly:
            return "Packer";
        case ManagerSubType::loom_1:
            return "Loom 1";
        case ManagerSubType::loom_2:
            return "Loom 2";
        case ManagerSubType::loom_3:
            return "Loom 3";
    }
    return "";
}

// The value's own name ("FarmTrolly"), as a trolley manager's panel shows it.
constexpr const char* ManagerSubTypeName(ManagerSubType type) {
    switch (type) {
        case ManagerSubType::none:
            return "none";
        case ManagerSubType::bobbin_1:
            return StationTable::Key(StationId::bobbin_1);
        case ManagerSubType::bobbin_2:
            return StationTable::Key(StationId::bobbin_2);
        case ManagerSubType::FarmTrolly:
            return "FarmTrolly";
        case ManagerSubType::PackagingTrolly:
            return "PackagingTrolly";
        case ManagerSubType::loom_1:
            return StationTable::Key(StationId::loom_1);
        case ManagerSubType::loom_2:
            return StationTable::Key(StationId::loom_2);
        case ManagerSubType::loom_3:
            return StationTable::Key(StationId::loom_3);
    }
    return "none";
}

}  // namespace lw
