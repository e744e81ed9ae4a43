/*
 * Runs a view from its start to its destruction and builds the short messages shown on a canvas.
 * start() takes a sorting order, lets the view initialise itself and lifts its panel; a routine
 * then drops the panel into place from the next frame on. Focus changes arrive through
 * IsFocusView, and gaining focus takes a fresh sorting order. Toasts are made by makeBackground
 * and makeText, moved and faded by fly, and destroyed by exitToast once the fade completes.
 */
#include "framework/BaseUI.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"

// A const at namespace scope is private to its source file, so the plain name does not clash with
// a like-named const elsewhere. Its constructor hands over the registration without a call from
// other code.
const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<kro::UI::BaseUI>("BaseUI");
});

namespace kro::UI {

namespace {

constexpr int32_t kMiddleCenter = 4;
constexpr float kSlideHeight = 500;                // canvas units the panel comes down from
constexpr float kToastFrom = 200, kToastTo = 400;  // above the bottom edge
// The rise ends at 1 s, the fade starts at 1.5 s and the toast is gone at 2.1 s.
constexpr float kRiseSeconds = 1, kFadeDelay = 1.5f, kFadeSeconds = 0.6f;

// Links makeText, which names the object so, with showing(), which searches for that name among
// the canvas's direct children.
constexpr const char* kToastText = "toastText";

// A toast of the text rises on the canvas now: the same message does not stack while one shows.
bool showing(const engine::ui::RectTransform& canvas, const std::string& str) {
    for (const auto& c : canvas.gameObject().children())
        if (c->name() == kToastText && !c->isDestroying())
            if (const auto* text = c->getComponent<engine::ui::Text>(); text && text->text() == str) return true;
    return false;
}

engine::GameObject* child(engine::ui::RectTransform& canvas, const char* name) {
    engine::GameObject& parent = canvas.gameObject();
    engine::GameObject* o = parent.engine().createObject(name, &parent);
    engine::ui::RectTransform::of(*o).setLocalScale({1, 1, 1});
    return o;
}

engine::ui::Text* makeText(engine::ui::RectTransform& canvas, const std::string& str, engine::Color c,
                           int32_t fontsize) {
    auto* text = child(canvas, kToastText)->addComponent<engine::ui::Text>();
    text->setText(str);
    text->setFontSize(fontsize);
    text->setColor(c);
    text->setAlignment(kMiddleCenter);
    return text;
}

engine::ui::Image* makeBackground(engine::ui::RectTransform& canvas, const std::string& bgPath) {
    auto* bg = child(canvas, "toastbg")->addComponent<engine::ui::Image>();
    bg->setType(engine::ui::ImageType::sliced);
    bg->setSprite(engine::Sprite::load(bgPath));
    return bg;
}

// Places the graphic at y, moves it to toY over a second and fades it out after a while; it is removed
// once faded.
void fly(engine::ui::Graphic& g, float y, float toY, bool unscaled, void (*remove)(engine::GameObject*)) {
    engine::GameObject& o = g.gameObject();
    o.transform().setLocalPosition({0, y, 0});
    engine::tween::localMoveY(o, toY, kRiseSeconds).unscaled(unscaled);
    // A handle instead of a pointer: the object may be destroyed, with its canvas for instance,
    // before the fade completes.
    engine::Ref<engine::GameObject> ref(&o);
    engine::tween::fade(g, 0, kFadeSeconds).delay(kFadeDelay).unscaled(unscaled).onComplete([ref, remove] {
        if (auto* go = ref.get()) remove(go);
    });
}

}  // namespace

void BaseUI::setManager(UIManager* manager) { m_manager.reset(manager); }

void BaseUI::IsFocusView(bool focus) {
    if (focus)
        requestFocus();
    else
        loseFocus();
}

// Has no check of m_hasFocus, unlike requestFocus, so onDisAppear runs on each call, even for a
// view that had no focus.
void BaseUI::loseFocus() {
    m_hasFocus = false;
    onDisAppear();
}

void BaseUI::requestFocus() {
    if (m_hasFocus) return;
    if (auto* manager = m_manager.get()) manager->setToTop(this);
    m_hasFocus = true;
    takeSortingOrder(false);
    onReAppear();
}

void BaseUI::takeSortingOrder(bool lookUp) {
    if (lookUp || !m_Canvas) m_Canvas.reset(gameObject().getComponentInChildren<engine::ui::Canvas>());
    // The counter is shared by all views: at 7 this canvas gets 7 and the next one to ask gets 8,
    // so the latest comes out on top.
    if (auto* canvas = m_Canvas.get()) canvas->setSortingOrder(UIManager::m_maxCanvasSortLayer++);
}

void BaseUI::start() {
    takeSortingOrder(true);
    initView(m_paramSession);
    // The routine reads the panel's position only after its wait, by which time the lift below has
    // been made.
    startRoutine(initViewFinish());
    if (auto* panel = m_tweenTransform.get()) {
        engine::Vec3 p = panel->transform().localPosition();
        // A panel laid out at y 0 waits at 500, and initViewFinish brings it back to 500 - 500 =
        // 0. Both must use kSlideHeight, or the panel ends off its place.
        panel->transform().setLocalPosition({p.x, p.y + kSlideHeight, p.z});
    }
}

engine::Routine BaseUI::initViewFinish() {
    co_await engine::nextFrame();
    // Asked for again after the wait, as the panel may have gone in between. The outBack ease runs
    // a little past the resting place and settles back.
    if (auto* panel = m_tweenTransform.get())
        engine::tween::localMoveY(*panel, panel->transform().localPosition().y - kSlideHeight, 0.5f)
            .ease(engine::Ease::outBack);
}

void BaseUI::onDestroy() { m_exitListener(this); }

engine::Transform* BaseUI::Find(engine::Transform* parent, std::string_view name, bool isConChild) {
    if (!parent) return nullptr;
    engine::GameObject& o = parent->gameObject();
    // isConChild selects the deep search through findDeep; otherwise find is used.
    engine::GameObject* found = isConChild ? o.findDeep(name) : o.find(name);
    return found ? &found->transform() : nullptr;
}

void BaseUI::ShowToast(engine::ui::RectTransform& mCanvas, const std::string& str, engine::Color c,
                       int32_t fontsize) {
    if (showing(mCanvas, str)) return;
    // Heights count from the canvas's centre, so -half is the bottom edge: on a canvas 720 high
    // the toast rises from -160 to 40.
    float half = mCanvas.rect().height / 2;
    auto* text = makeText(mCanvas, str, c, fontsize);
    text->rectTransform().setSizeDelta({text->preferredWidth() + 10, static_cast<float>(fontsize) + 10});
    fly(*text, -half + kToastFrom, -half + kToastTo, false, &exitToast);
}

void BaseUI::ShowToast(engine::ui::RectTransform& mCanvas, const std::string& str, engine::Color c,
                       const std::string& bgPath, int32_t fontsize, bool heightWithText) {
    // An empty message is dropped here, before a background without words could appear.
    if (str.empty() || showing(mCanvas, str)) return;
    float half = mCanvas.rect().height / 2;
    auto* bg = makeBackground(mCanvas, bgPath);
    auto* text = makeText(mCanvas, str, c, fontsize);
    text->gameObject().addComponent<engine::ui::ContentSizeFitter>()->m_verticalFit =
        engine::ui::FitMode::preferredSize;
    float w = text->preferredWidth() + 10;
    // The width is set before the height is asked for, because the preferred height depends on
    // where the lines wrap.
    text->rectTransform().setSizeDelta({w, text->rectTransform().sizeDelta().y});
    float h = heightWithText ? text->preferredHeight() - 10 : static_cast<float>(fontsize) + 10;
    for (engine::ui::Graphic* g :
         {static_cast<engine::ui::Graphic*>(bg), static_cast<engine::ui::Graphic*>(text)}) {
        g->rectTransform().setSizeDelta({w, h});
        // Background and text are siblings, so each gets the same size and its own identical
        // flight to stay together. The tweens use unscaled time and keep running while the game's
        // time is stopped.
        fly(*g, -half + kToastFrom, -half + kToastTo, true, &exitToast);
    }
}

void BaseUI::ShowTopMsg(engine::ui::RectTransform& mCanvas, const std::string& str, engine::Color c,
                        const std::string& bgPath, int32_t fontsize) {
    if (showing(mCanvas, str)) return;
    float half = mCanvas.rect().height / 2;
    auto* bg = makeBackground(mCanvas, bgPath);
    auto* text = makeText(mCanvas, str, c, fontsize);
    engine::Vec2 size{text->preferredWidth() + 10, 0};
    text->rectTransform().setSizeDelta({size.x, text->rectTransform().sizeDelta().y});
    // Measured only now that the text has its final width.
    size.y = text->preferredHeight() + 10;
    for (engine::ui::Graphic* g :
         {static_cast<engine::ui::Graphic*>(bg), static_cast<engine::ui::Graphic*>(text)}) {
        g->rectTransform().setSizeDelta(size);
        float h = g->rectTransform().rect().height;
        // Slides in from just outside the top edge to just inside it: on a canvas 720 high, a
        // message 40 high goes from 380 to 340.
        fly(*g, half + h / 2, half - h / 2, false, &exitToast);
    }
}

// Starts no tween and no removal, so the notice stays until other code destroys it. Its text hangs
// under the box, not directly on the canvas, so showing() does not see it and equal notices can
// stack.
void BaseUI::ShowNotice(engine::ui::RectTransform& mCanvas, const std::string& str, const std::string& bgPath,
                        int32_t fontsize, float y, float width) {
    auto* box = child(mCanvas, "notice");
    auto* bg = box->addComponent<engine::ui::Image>();
    bg->setType(engine::ui::ImageType::sliced);
    bg->setSprite(engine::Sprite::load(bgPath));
    auto* text = makeText(engine::ui::RectTransform::of(*box), str, engine::Color::white(), fontsize);
    // The height of 0 is a placeholder: the width alone is needed to measure the wrapped text.
    text->rectTransform().setSizeDelta({width, 0});
    const float height = text->preferredHeight() + 20;
    text->rectTransform().setSizeDelta({width, height});
    engine::ui::RectTransform::of(*box).setSizeDelta({width + 30, height});
    box->transform().setLocalPosition({0, y, 0});
}

void BaseUI::fadeTree(float t, engine::Transform* trs,
                      const std::function<void(engine::GameObject&)>& neither) {
    // The recursion visits active objects only; an inactive one is skipped with its whole subtree.
    // An object with both an image and a text has just the image faded. neither must hold a
    // callable, since an empty std::function throws when called.
    if (!trs) return;
    engine::GameObject& o = trs->gameObject();
    if (!o.activeSelf()) return;
    if (auto* img = o.getComponent<engine::ui::Image>())
        engine::tween::fade(*img, 0, t);
    else if (auto* text = o.getComponent<engine::ui::Text>())
        engine::tween::fade(*text, 0, t);
    else
        neither(o);
    // Children are visited whatever their parent was, because each fade is started on a single
    // graphic.
    for (auto& c : o.children()) fadeTree(t, &c->transform(), neither);
}

void BaseUI::exitToast(engine::GameObject* go) { go->engine().destroy(go); }

}  // namespace kro::UI
