// Names the cases of a parameterised test after their `name` field, so that each case keeps one
// readable name from run to run and runs alone with `ctest -R`:
//
//   struct Case { const char* name; int input; };
//   INSTANTIATE_TEST_SUITE_P(Cases, Parse, ::testing::Values(Case{"Empty", 0}, Case{"Huge", 1 << 30}),
//                            testing_support::caseName);
//
// A name holds letters, digits and underscores only, and is unique within its suite.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

inline constexpr CaseName caseName;

}  // namespace testing_support
