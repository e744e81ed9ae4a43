// Puts a process-wide value (a static member) back to the value it held when the program started,
// whenever the process state is reset (kro::resetCoreState, part of game::resetProcess). Declared right
// after the value it keeps, so the start value is written once, where the value is:
//
//   static inline engine::Ref<MianCamera> s_instance;
//   static inline const kro::ProcessStatic<engine::Ref<MianCamera>> s_instanceAtStart{s_instance};
//
// It copies the value as the program starts and lives for the whole process. A class with many such
// values keeps them in one State struct with a reset of its own instead (docs/layers.md).
#pragma once

#include <functional>

namespace kro {

namespace detail {
void listProcessStatic(std::function<void()> reset);
}

// Runs every ProcessStatic's reset.
void resetProcessStatics();

template <typename T>
class ProcessStatic {
public:
    explicit ProcessStatic(T& value) {
        detail::listProcessStatic([&value, start = value] { value = start; });
    }
};

}  // namespace kro
