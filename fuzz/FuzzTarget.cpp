/*
 * Keeps the targets in a function-local static, built by whichever registration runs first.
 */
#include "FuzzTarget.h"

namespace fuzz {

std::vector<FuzzTarget>& FuzzTarget::all() {
    static std::vector<FuzzTarget> targets;
    return targets;
}

bool FuzzTarget::add(FuzzTarget target) {
    all().push_back(std::move(target));
    return true;
}

}  // namespace fuzz
