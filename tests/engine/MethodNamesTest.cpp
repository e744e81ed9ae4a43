// Names reached by method name are known from the registered types: a template binding to a method no
// type answers is refused at load, and a message that nobody answers and no type declares is reported.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Recorder.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The handlers are empty because only the two names matter here: they are declared in the
// constructor and given nowhere else.
class Shouter : public Component {
public:
    Shouter() {
        onMessage("shout", [] {});
        onMessage("whisper", [](const Value&) {});
    }
};

// The list is compared whole, so one more onMessage in the constructor of Shouter fails this test.
TEST(MethodNames, RegisteringATypeLearnsTheMessagesItsConstructorDeclares) {
    auto& reg = ComponentRegistry::global();
    reg.add<Shouter>("test.Shouter");
    EXPECT_EQ(reg.find("test.Shouter")->methods, (std::vector<std::string>{"shout", "whisper"}));
    EXPECT_TRUE(reg.declaresMethod("whisper"));
    EXPECT_TRUE(reg.declaresMethod("setText"));  // the toolkit's text answers it
    EXPECT_FALSE(reg.declaresMethod("whispr"));
}

// One row of the table below: a method name put into a template, and whether that template should
// load.
struct Binding {
    const char* name;
    const char* method;
    bool loads;
};

// The test library finds this by argument-dependent lookup, so it must stay in the namespace of
// Binding. It makes a failing case print its name and not its raw bytes.
void PrintTo(const Binding& b, std::ostream* os) { *os << b.name; }

class BindingNames : public ::testing::TestWithParam<Binding> {};

TEST_P(BindingNames, AreCheckedWhenTheTemplateLoads) {
    testing_support::Recorder::registerType();
    log::Capture cap;
    // The method name is spliced between two raw strings. The button on "Close" points at its
    // sibling "Tip", which carries nothing but a test.Recorder, so the target itself declares few
    // names.
    const std::string json = std::string(R"({"name":"Panel","children":[{"name":"Close","components":[
        {"type":"Button","onClick":[{"target":{"ref":"Tip"},"method":")") +
                             GetParam().method + R"("}]}]},
        {"name":"Tip","components":[{"type":"test.Recorder"}]}]})";
    auto t = Template::parse(json, "Prefabs/bad.json", "bad", false);
    EXPECT_EQ(t != nullptr, GetParam().loads);
    // A case that should load has no error line to look for.
    if (GetParam().loads) return;
    // The line must give file, object, field and the quoted method together. The message printed
    // on failure tests for an empty capture first, since back() on an empty vector is undefined.
    EXPECT_TRUE(cap.has(log::Level::error, {"Prefabs/bad.json", "object 'Close'", "field 'onClick'",
                                            std::string("'") + GetParam().method + "'", "no registered type"}))
        << (cap.lines().empty() ? std::string("no line") : cap.lines().back().text);
}

// "setText" loads although the Recorder on "Tip" does not declare it: a name counts as known when
// some registered type has it, whoever the target is. "pnig" is "ping" with two letters swapped.
INSTANTIATE_TEST_SUITE_P(Cases, BindingNames,
                         ::testing::Values(Binding{"Declared", "ping", true}, Binding{"ShowOrHide", "setActive", true},
                                           Binding{"AnotherObjectsMessage", "setText", true},
                                           Binding{"Misspelt", "pnig", false}),
                         testing_support::caseName);

class Messages : public testing_support::EngineTest {
protected:
    // Registering here makes "ping" a declared name before a test body runs.
    Messages() { testing_support::Recorder::registerType(); }
};

// Every way of sending: a declared name that finds no receiver is silent, an undeclared one is named.
TEST_F(Messages, ANameNoTypeDeclaresIsReportedAndOneWithoutReceiverIsNot) {
    // The chain is root, mid, leaf, and no component is added to it, so "ping" finds no receiver
    // in whichever direction it travels.
    GameObject* root = eng.createObject("root");
    GameObject* leaf = eng.createObject("leaf", eng.createObject("mid", root));
    const std::vector<std::pair<const char*, std::function<void(const char*)>>> ways = {
        {"send", [&](const char* m) { leaf->sendMessage(m); }},
        {"broadcast", [&](const char* m) { root->broadcastMessage(m); }},
        {"upwards", [&](const char* m) { leaf->sendMessageUpwards(m); }}};
    for (const auto& [way, send] : ways) {
        // A new capture for each way keeps a warning from one way from satisfying the check of the
        // next.
        log::Capture cap;
        send("ping");
        // The streamed text is evaluated only when the expectation fails, that is when a line
        // exists, so front() has something to return.
        EXPECT_TRUE(cap.lines().empty()) << way << ": " << cap.lines().front().text;
        send("pnig");
        EXPECT_TRUE(cap.has(log::Level::warning, {"'pnig'", "no registered type"})) << way;
    }
}

TEST_F(Messages, AnAnsweredNameIsNeverReported) {
    // Local is never given to the registry, so the live component alone can answer "onlyHere", and
    // its answer must be enough to keep the log quiet.
    class Local : public Component {
    public:
        int heard = 0;
        Local() {
            onMessage("onlyHere", [this] { ++heard; });
        }
    };
    auto* c = eng.createObject("o")->addComponent<Local>();  // a type nobody registered
    log::Capture cap;
    c->gameObject().sendMessage("onlyHere");
    EXPECT_EQ(c->heard, 1);
    EXPECT_TRUE(cap.lines().empty());
}

}  // namespace
