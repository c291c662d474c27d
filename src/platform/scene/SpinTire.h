#pragma once
#include <vector>

namespace lw {

class TireRotate;

// Starts or stops every wheel of a vehicle at once; missing (null) entries are skipped.
class SpinTire {
public:
    static void StartRotate(const std::vector<TireRotate*>& tires);
    static void StopRotate(const std::vector<TireRotate*>& tires);
};

}  // namespace lw
