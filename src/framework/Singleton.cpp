/*
 * Collects the reset functions of Singleton types in a list built on first use, whatever the
 * static initialisation order.
 */
#include "framework/Singleton.h"

#include <vector>

namespace kro {

namespace {

std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void detail::listSingletonReset(void (*reset)()) { resets().push_back(reset); }

void resetSingletons() {
    for (auto reset : resets()) reset();
}

}  // namespace kro
