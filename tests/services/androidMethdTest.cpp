// The Android bridge: the strict reader of the store's purchase results, the purchases it keeps open
// until their answer, and the desktop stand-in of the Android side, which answers purchases as a store
// would on the next frame (scripted: success, failure, cancel, duplicate, no answer).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/DesktopAndroidSide.h"
#include "services/androidMethd.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

using kro::Common::androidMethd;
using kro::Common::PurchaseResult;
using Answer = platform::DesktopAndroidSide::Answer;

struct ParseCase {
    // Becomes part of the test's name through caseName, so it has to be unique and free of spaces
    // and punctuation.
    const char* name;
    std::string text;
    // The id and the result that must be read, or nullopt when the text has to be refused.
    std::optional<std::pair<int32_t, int32_t>> parsed;
};

class PurchaseResultParse : public testing::TestWithParam<ParseCase> {};

TEST_P(PurchaseResultParse, OnlyTwoDecimalIntegersAreAResult) {
    const auto r = PurchaseResult::parse(GetParam().text);
    // Stops the test if only one side holds a value, so the reads of parsed below are never made
    // on an empty optional.
    ASSERT_EQ(r.has_value(), GetParam().parsed.has_value());
    if (r) {
        EXPECT_EQ(r->id, GetParam().parsed->first);
        EXPECT_EQ(r->result, GetParam().parsed->second);
    }
}

// The reader allows a minus sign but no plus, space or line end. 2147483648 is one more than an
// int32_t can hold and must be refused, not wrapped to a negative id.
INSTANTIATE_TEST_SUITE_P(
    Texts, PurchaseResultParse,
    testing::Values(ParseCase{"success", "5,1", {{5, 1}}}, ParseCase{"failure", "5,0", {{5, 0}}},
                    ParseCase{"negativeResult", "17,-1", {{17, -1}}}, ParseCase{"empty", "", std::nullopt},
                    ParseCase{"idOnly", "5", std::nullopt}, ParseCase{"noResult", "5,", std::nullopt},
                    ParseCase{"noId", ",1", std::nullopt}, ParseCase{"threePieces", "5,1,1", std::nullopt},
                    ParseCase{"leadingSpace", " 5,1", std::nullopt}, ParseCase{"innerSpace", "5, 1", std::nullopt},
                    ParseCase{"trailingNewline", "5,1\n", std::nullopt}, ParseCase{"plusSign", "+5,1", std::nullopt},
                    ParseCase{"loneMinus", "-,1", std::nullopt}, ParseCase{"hex", "0x5,1", std::nullopt},
                    ParseCase{"beyondInt", "2147483648,1", std::nullopt}, ParseCase{"semicolon", "5;1", std::nullopt},
                    ParseCase{"tooLong", "5,1" + std::string(30, '0'), std::nullopt}),
    testing_support::caseName);

// The results that the stand-in sends to the receiver object, in order.
class ResultSink : public engine::Component {
public:
    std::vector<std::string> results;
    ResultSink() {
        // Results arrive as a message with this name carrying a string, so the handler has to be
        // registered under exactly the name that is sent.
        onMessage("PauchesComplete",
                  [this](const engine::Value& v) { results.push_back(engine::valueAs<std::string>(v)); });
    }
};

class AndroidBridgeTest : public testing_support::EngineTest {
protected:
    // The sink sits on an object whose name must match the one given to setResultReceiver below,
    // because the answers are addressed by object name.
    ResultSink* sink = eng.createObject("Main Camera")->addComponent<ResultSink>();
    platform::DesktopAndroidSide& side = dynamic_cast<platform::DesktopAndroidSide&>(androidMethd::side());

    AndroidBridgeTest() { androidMethd::setResultReceiver("Main Camera"); }
};

TEST_F(AndroidBridgeTest, APurchaseIsAnsweredOnTheNextFrameAsScripted) {
    // Four answers serve five purchases: failure gives "5,0", cancel "5,2", duplicate "5,1" twice,
    // none nothing, and the fifth purchase one more "5,1". That makes five results, but not one
    // for each purchase.
    side.script({Answer::failure, Answer::cancel, Answer::duplicate, Answer::none});
    for (int i = 0; i < 5; ++i) androidMethd::Pauches(5, "com.duskhaven.ranged_pack", "Ranged Pack", 299, 0);
    EXPECT_TRUE(sink->results.empty());
    frames(2);
    // Once the script is used up, purchases succeed.
    EXPECT_EQ(sink->results, (std::vector<std::string>{"5,0", "5,2", "5,1", "5,1", "5,1"}));
}

TEST_F(AndroidBridgeTest, EachStartedPurchaseTakesOneAnswer) {
    EXPECT_FALSE(androidMethd::takeOrder(5));  // never started
    // Without answers from the store the purchases stay open, so the test can take them itself.
    side.script({Answer::none, Answer::none});
    androidMethd::Pauches(5, "sku", "Ranged Pack", 299, 0);
    androidMethd::Pauches(5, "sku", "Ranged Pack", 299, 0);
    androidMethd::Pauches(17, "sku", "Gold Coins (100)", 99, 0);
    // Open purchases are counted for each id. The two starts of 5 allow two takes and the third is
    // refused, while 17 keeps its own count and 3 was never started.
    EXPECT_TRUE(androidMethd::takeOrder(5));
    EXPECT_TRUE(androidMethd::takeOrder(5));
    EXPECT_FALSE(androidMethd::takeOrder(5));
    EXPECT_FALSE(androidMethd::takeOrder(3));
    EXPECT_TRUE(androidMethd::takeOrder(17));
}

TEST_F(AndroidBridgeTest, TheDesktopAnswersNoQuery) {
    EXPECT_FALSE(androidMethd::isAdsReady("ironsource"));
    EXPECT_FALSE(androidMethd::isInstallGame("com.example.game"));
}

}  // namespace
