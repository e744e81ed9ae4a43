// The libFuzzer entry points of a program built from one target (the fuzz preset builds fuzz_<target>).
#include <cstddef>
#include <cstdint>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::check(fuzz::FuzzTarget::all().size() == 1);
    if (auto* setUp = fuzz::FuzzTarget::all().front().setUp) setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzTarget::all().front().run({data, size});
    return 0;
}
