/*
 * Turns a PrefKind into a fixed lowercase word, with "unknown" for values matching no case.
 */
#include "platform/store/Types.h"

namespace lw {

const char* PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "unknown";
}

}  // namespace lw
