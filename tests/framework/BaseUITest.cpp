/*
 * Checks the view base class: floating messages on a canvas, searching below a transform, fading
 * out a branch, and a view's focus and exit events. Messages are followed through their life by
 * letting frames run and reading position, alpha and existence, using references that turn false
 * once the object is gone. The view tests go through the manager supplied by the fixture and read
 * the log that the test views write.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ViewFixture.h"

using namespace kro::UI;
using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

class BaseUITest : public testing_support::ViewFixture {
  protected:
    // A screen canvas, 540 high once laid out.
    RectTransform& canvas() {
        auto* o = eng.createObject("Canvas");
        o->addComponent<engine::ui::Canvas>();
        // The canvas has no laid-out height until a frame has run, and the top message is placed
        // by that height.
        frames(1);
        return RectTransform::of(*o);
    }
    static float y(GameObject* o) { return o->transform().localPosition().y; }
    // Reads through the common base of images and texts, so one helper serves a toast's box and
    // its label.
    static float alpha(GameObject* o) { return o->getComponent<engine::ui::Graphic>()->alpha(); }
};

TEST_F(BaseUITest, TheTextToastRisesFadesAndGoes) {
    RectTransform& c = canvas();
    ASSERT_FLOAT_EQ(c.rect().height, 540);
    BaseUI::ShowToast(c, "Saved", engine::Color::white(), 20);
    GameObject* toast = c.gameObject().find("toastText");
    ASSERT_NE(toast, nullptr);
    auto* text = toast->getComponent<Text>();
    EXPECT_EQ(text->text(), "Saved");
    EXPECT_EQ(text->alignment(), 4);
    // The width is the text's own plus 10; the height is a fixed 30.
    EXPECT_EQ(RectTransform::of(*toast).sizeDelta(), (engine::Vec2{text->preferredWidth() + 10, 30}));
    EXPECT_FLOAT_EQ(y(toast), -70);

    // The toast destroys itself, so it is watched through a reference that can be tested
    // afterwards; the plain pointer would be left dangling.
    engine::Ref<GameObject> ref(toast);
    seconds(1.05f);
    // In the first second the toast rises by 200, from -70 to 130, still fully opaque. Fading
    // comes only after that.
    EXPECT_NEAR(y(toast), 130, 1e-3);
    EXPECT_FLOAT_EQ(alpha(toast), 1);
    seconds(0.9f);
    EXPECT_TRUE(ref);
    seconds(0.2f);  // 2.1 s after it appeared
    EXPECT_FALSE(ref);
}

TEST_F(BaseUITest, TheBoxedToastRunsWhileTheGameIsPausedAndTheOthersWait) {
    RectTransform& c = canvas();
    // A time scale of 0 stops whatever runs on game time; the boxed toast alone is expected to
    // carry on.
    engine::Time::setTimeScale(0);
    BaseUI::ShowToast(c, "paused", engine::Color::white(), 20);
    BaseUI::ShowToast(c, "boxed", engine::Color::white(), "ui/Toast", 20, false);
    BaseUI::ShowTopMsg(c, "top", engine::Color::white(), "ui/Toast", 20);
    ASSERT_EQ(c.gameObject().childCount(), 5u);
    // Children stand in the order of the calls: the plain text, then box and text of the boxed
    // toast, then box and text of the top message.
    engine::Ref<GameObject> plain(c.gameObject().child(0)), bg(c.gameObject().child(1)),
        bgText(c.gameObject().child(2)), topBg(c.gameObject().child(3)), topText(c.gameObject().child(4));
    float topStart = y(topText.get());

    // 70 frames outlast the rise, and 70 more outlast the whole life of the boxed toast.
    frames(70);
    EXPECT_FLOAT_EQ(y(plain.get()), -70);
    EXPECT_FLOAT_EQ(y(topText.get()), topStart);
    EXPECT_NEAR(y(bg.get()), 130, 1e-3);
    EXPECT_NEAR(y(bgText.get()), 130, 1e-3);

    frames(70);
    EXPECT_FALSE(bg);
    EXPECT_FALSE(bgText);
    EXPECT_TRUE(plain && topBg && topText);
    EXPECT_FLOAT_EQ(alpha(plain.get()), 1);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1);
}

TEST_F(BaseUITest, AMessageAlreadyFloatingOnTheCanvasIsNotShownAgain) {
    RectTransform& c = canvas();
    for (int i = 0; i < 5; ++i) {
        BaseUI::ShowToast(c, "plain", engine::Color::white(), 20);
        BaseUI::ShowToast(c, "boxed", engine::Color::white(), "ui/Toast", 20, false);
        BaseUI::ShowTopMsg(c, "top", engine::Color::white(), "ui/Toast", 20);
        // Ten frames between rounds keep the first messages alive through all five, so the repeats
        // meet them still floating.
        frames(10);
    }
    EXPECT_EQ(c.gameObject().childCount(), 5u) << "one of each: a text, and a box with its text twice";
    RectTransform& other = canvas();
    BaseUI::ShowToast(other, "plain", engine::Color::white(), 20);
    EXPECT_EQ(other.gameObject().childCount(), 1u) << "another canvas shows its own";
    // Long enough for the messages to be gone; after that the same text may be shown again.
    seconds(2.2f);
    EXPECT_EQ(c.gameObject().childCount(), 0u);
    BaseUI::ShowToast(c, "plain", engine::Color::white(), 20);
    EXPECT_EQ(c.gameObject().childCount(), 1u);
}

TEST_F(BaseUITest, TheBoxedToastSizesBothPartsAlike) {
    RectTransform& c = canvas();
    // An empty text creates neither a box nor a label.
    BaseUI::ShowToast(c, "", engine::Color::white(), "ui/Toast", 20, false);
    EXPECT_EQ(c.gameObject().childCount(), 0u);

    engine::Color gold{1, 0.8f, 0, 1};
    BaseUI::ShowToast(c, "Bag full", gold, "ui/Toast", 20, false);
    ASSERT_EQ(c.gameObject().childCount(), 2u);
    GameObject* bg = c.gameObject().child(0);
    GameObject* label = c.gameObject().child(1);  // drawn above the box
    EXPECT_EQ(bg->name(), "toastbg");
    EXPECT_EQ(label->name(), "toastText");
    EXPECT_EQ(bg->getComponent<Image>()->type(), engine::ui::ImageType::sliced);
    auto* text = label->getComponent<Text>();
    EXPECT_EQ(text->color(), gold);
    // Box and label get the same size, so the label stays centred in its box while both move.
    engine::Vec2 size{text->preferredWidth() + 10, 30};
    EXPECT_EQ(RectTransform::of(*bg).sizeDelta(), size);
    EXPECT_EQ(RectTransform::of(*label).sizeDelta(), size);
    EXPECT_FLOAT_EQ(y(bg), -70);

    // The last argument chooses the height: false gives the fixed 30, true the text's preferred
    // height less 10.
    BaseUI::ShowToast(c, "tall", gold, "ui/Toast", 20, true);
    // The first toast is still floating as children 0 and 1, so the new box and its label are 2
    // and 3.
    GameObject* tallBg = c.gameObject().child(2);
    auto* tallText = c.gameObject().child(3)->getComponent<Text>();
    EXPECT_FLOAT_EQ(RectTransform::of(*tallBg).sizeDelta().y, tallText->preferredHeight() - 10);
}

TEST_F(BaseUITest, TheTopMessageDropsInFromTheTopEdge) {
    RectTransform& c = canvas();
    BaseUI::ShowTopMsg(c, "New map", engine::Color::white(), "ui/Toast", 20);
    GameObject* bg = c.gameObject().child(0);
    GameObject* label = c.gameObject().child(1);
    float h = RectTransform::of(*bg).rect().height;
    EXPECT_FLOAT_EQ(h, label->getComponent<Text>()->preferredHeight() + 10);
    // The canvas reaches up to 270, half of 540. Centred half its own height above that, the
    // message starts just out of sight, and it ends just inside the edge.
    for (GameObject* o : {bg, label}) EXPECT_FLOAT_EQ(y(o), 270 + h / 2);
    seconds(1.05f);
    for (GameObject* o : {bg, label}) EXPECT_NEAR(y(o), 270 - h / 2, 1e-3);
    engine::Ref<GameObject> ref(bg);
    seconds(1.1f);
    EXPECT_FALSE(ref);
}

TEST_F(BaseUITest, FindLooksDepthFirstOrAtTheChildren) {
    // Root -> [A -> [B -> [X]], X]: the deep X is met first.
    GameObject* root = eng.createObject("Root");
    GameObject* a = eng.createObject("A", root);
    GameObject* b = eng.createObject("B", a);
    GameObject* deep = eng.createObject("X", b);
    GameObject* direct = eng.createObject("X", root);
    // An inactive object must still be found by the search.
    deep->setActive(false);
    auto* t = &root->transform();
    EXPECT_EQ(BaseUI::Find(t, "X", true), &deep->transform());
    // Without the deep search, a bare name matches direct children only, and a path with slashes
    // leads further down, as the next check shows.
    EXPECT_EQ(BaseUI::Find(t, "X", false), &direct->transform());
    EXPECT_EQ(BaseUI::Find(t, "A/B", false), &b->transform());
    EXPECT_EQ(BaseUI::Find(t, "Y", true), nullptr);
    EXPECT_EQ(BaseUI::Find(t, "B", false), nullptr);
    EXPECT_EQ(BaseUI::Find(nullptr, "X", true), nullptr);
}

// An empty component type that only marks an object for the typed form of fading out.
struct Marker : engine::Component {};

TEST_F(BaseUITest, FadeOutLeavesInactiveBranchesAlone) {
    GameObject* root = eng.createObject("Root");
    root->addComponent<Image>();
    GameObject* both = eng.createObject("Both", root);  // an image and a text: the image fades
    both->addComponent<Image>();
    auto* bothText = both->addComponent<Text>();
    GameObject* label = eng.createObject("Label", both);
    label->addComponent<Text>();
    GameObject* hidden = eng.createObject("Hidden", root);
    hidden->addComponent<Image>();
    hidden->setActive(false);
    GameObject* below = eng.createObject("Below", hidden);
    // Active itself but under an inactive parent, so the fade has to stop at the parent and not go
    // on to its children.
    below->addComponent<Image>();
    GameObject* marked = eng.createObject("Marked", root);
    marked->addComponent<Marker>();

    BaseUI::fadeOut(0.5f, &root->transform());
    seconds(0.55f);
    EXPECT_FLOAT_EQ(root->getComponent<Image>()->alpha(), 0);
    EXPECT_FLOAT_EQ(both->getComponent<Image>()->alpha(), 0);
    // Where an object carries both, only the image fades, yet the walk goes on to the object's
    // children: the label below does fade.
    EXPECT_FLOAT_EQ(bothText->alpha(), 1);
    EXPECT_FLOAT_EQ(label->getComponent<Text>()->alpha(), 0);
    EXPECT_FLOAT_EQ(hidden->getComponent<Image>()->alpha(), 1);
    EXPECT_FLOAT_EQ(below->getComponent<Image>()->alpha(), 1);
    EXPECT_TRUE(marked->activeSelf());

    // Given a component type, the call switches off the objects carrying it, and at once: no time
    // passes before the check.
    BaseUI::fadeOut<Marker>(0.5f, &root->transform());
    EXPECT_FALSE(marked->activeSelf());
}

TEST_F(BaseUITest, TheFocusFlagAndTheExitEvent) {
    makeManager();
    auto* view = topView();
    // Empties the log of what starting up wrote, so only the focus calls below are compared.
    takeLog();
    view->IsFocusView(true);
    EXPECT_TRUE(takeLog().empty());
    view->IsFocusView(false);
    // Losing the focus is logged again even when the view has already lost it; the call does not
    // look for a change.
    view->IsFocusView(false);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"StartView:out", "StartView:out"}));

    BaseUI* exited = nullptr;
    view->addExitListener([&exited](BaseUI* v) { exited = v; });
    UIManager::DestoryCurActived();
    // The exit event does not come from within the call but by the end of the next frame, so code
    // right after the call cannot count on it.
    EXPECT_EQ(exited, nullptr);
    frames(1);
    EXPECT_EQ(exited, view);
}

TEST_F(BaseUITest, AViewWithoutACanvasStillComesUp) {
    makeManager();
    // Read before the first frame, so that the sorting layers taken during that frame can be
    // counted.
    int next = UIManager::m_maxCanvasSortLayer;
    auto* bare = eng.createObject("Bare")->addComponent<testing_support::TestView>();
    bare->setManager(manager);
    bare->requestFocus();
    frames(1);
    EXPECT_TRUE(bare->IsFocusView());
    EXPECT_EQ(bare->inits, 1);
    // Without a canvas the view reports an order of -1, but it is still initialised once and given
    // the focus.
    EXPECT_EQ(bare->order(), -1);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, next + 1);  // only the title screen's first frame took one
}

}  // namespace
