#include "framework/FrameworkTypes.h"

namespace kro {

void registerFrameworkTypes() {}

}  // namespace kro
