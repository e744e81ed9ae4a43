#include "engine/scene/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws is ended; the game keeps running.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error("routine ended by an exception: {}", e.what());
    } catch (...) {
        log::error("routine ended by an unknown exception");
    }
}

}  // namespace engine
