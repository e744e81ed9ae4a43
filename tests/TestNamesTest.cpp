// Every case of a parameterised test has a name of its own (testing_support::caseName), so that it can
// be run alone with `ctest -R` and followed from run to run; a case named by its index is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

TEST(TestNames, EveryParameterisedCaseIsNamed) {
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const auto* suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const auto* test = suite->GetTestInfo(j);
            if (!test->value_param()) continue;
            const std::string name = test->name();
            const std::string last = name.substr(name.rfind('/') + 1);
            EXPECT_FALSE(std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c); }))
                << suite->name() << "." << name << " is named by its index";
        }
    }
}

}  // namespace
