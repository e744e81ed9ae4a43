// Base of every screen and dialog. The view stack (UIManager) instantiates a view from its template, hands
// it its parameter bag, itself and the focus, and owns it until it closes it; the view's object is then
// destroyed, which raises the exit event. A view comes up on its first frame: its canvas takes the next
// sorting order, initView fills it from its bag, and initViewFinish slides its panel (m_tweenTransform)
// in from 500 units above over 0.5 s. Losing and regaining the focus are told by onDisAppear and
// onReAppear.
//
//   class BagView : public kro::UI::BaseUI {
//       void start() override { BaseUI::start(); ... }       // always call the base first-frame step
//       void initView(std::shared_ptr<kro::UI::uiParam> p) override { ... }
//       void onReAppear() override { refresh(); }
//   };
//   kro::UI::BaseUI::registerView<BagView>("BagView").field("m_count", &BagView::m_count);
//
// The static helpers build floating messages on any canvas rectangle (ShowToast, ShowTopMsg; a message
// whose text already floats on that canvas is not shown twice, and every one goes by itself), fade a
// hierarchy (fadeOut) and search it (Find). A subclass overriding onDestroy calls the base.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "framework/Delegate.h"
#include "framework/uiParam.h"
#include "framework/ui_view.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace kro::UI {

class UIManager;

class BaseUI : public engine::Component {
  public:
    using UIExitEvent = Delegate<BaseUI*>;

    ui_view m_uiType = ui_view_none;  // recorded by the manager
    // The panel that slides in when the view comes up; may be unset.
    engine::Ref<engine::GameObject> m_tweenTransform;

    // Registers a view type with its template field m_tweenTransform; chain the type's own fields.
    template <typename V>
    static engine::ComponentTypeBuilder<V> registerView(std::string name) {
        return engine::ComponentRegistry::global()
            .add<V>(std::move(name))
            .custom("m_tweenTransform", [](V& v, const nlohmann::json& j, engine::FieldContext& ctx) {
                engine::readField(j, v.m_tweenTransform, ctx);
            });
    }

    const std::shared_ptr<uiParam>& ParamSession() const { return m_paramSession; }
    void ParamSession(std::shared_ptr<uiParam> param) { m_paramSession = std::move(param); }
    void setManager(UIManager* manager);

    bool IsFocusView() const { return m_hasFocus; }
    // true: requestFocus. false: clears the flag and tells onDisAppear, focused or not.
    void IsFocusView(bool focus);
    // Takes the focus from the top view, moves this view to the top of the stack when it is on it, draws
    // it above every other view and tells onReAppear. Nothing when it has the focus already.
    void requestFocus();

    void addExitListener(UIExitEvent::Listener listener) { m_exitListener += std::move(listener); }

    // The first-frame step; subclasses call it from theirs.
    void start() override;
    void onDestroy() override;

    // isConChild false: the child of that name (or a slash path of names); true: the first descendant of
    // that name, depth first, each child before its own children. Null when there is none.
    static engine::Transform* Find(engine::Transform* parent, std::string_view name, bool isConChild);

    // Text rising from 200 above the bottom of the canvas to 400 over 1 s, fading out over 0.6 s after
    // 1.5 s, then removed. Game time.
    static void ShowToast(engine::ui::RectTransform& mCanvas, const std::string& str, engine::Color c,
                          int32_t fontsize);
    // The same over a nine-sliced background from bgPath, on unscaled time (it runs while the game is
    // paused); an empty text shows nothing. heightWithText sizes the box by the text's height, else by
    // the font size.
    static void ShowToast(engine::ui::RectTransform& mCanvas, const std::string& str, engine::Color c,
                          const std::string& bgPath, int32_t fontsize, bool heightWithText);
    // A boxed message dropping in from just above the top edge to just below it over 1 s, fading out over
    // 0.6 s after 1.5 s, then removed. Game time.
    static void ShowTopMsg(engine::ui::RectTransform& mCanvas, const std::string& str, engine::Color c,
                           const std::string& bgPath, int32_t fontsize);

    // A boxed message that stays, centred at height y of the canvas (from its centre), wrapped to width;
    // the object named "notice" on the canvas.
    static void ShowNotice(engine::ui::RectTransform& mCanvas, const std::string& str, const std::string& bgPath,
                           int32_t fontsize, float y, float width);

    // Fades the alpha of every image (or, on objects without one, text) below trs to 0 over t seconds,
    // skipping inactive objects and everything below them. With a type T, an object with neither image
    // nor text but with a T is deactivated instead.
    template <typename T = void>
    static void fadeOut(float t, engine::Transform* trs) {
        fadeTree(t, trs, [](engine::GameObject& o) {
            if constexpr (!std::is_void_v<T>)
                if (o.getComponent<T>()) o.setActive(false);
        });
    }

  protected:
    virtual void initView(std::shared_ptr<uiParam> /*param*/) {}
    // The slide-in: one frame after the first-frame step, the panel moves down by 500 over 0.5 s with an
    // overshooting ease. Subclasses may replace it with their own.
    virtual engine::Routine initViewFinish();
    virtual void onDisAppear() {}
    virtual void onReAppear() {}

    engine::Ref<engine::ui::Canvas> m_Canvas;
    engine::Ref<UIManager> m_manager;

  private:
    friend class UIManager;

    static void fadeTree(float t, engine::Transform* trs,
                         const std::function<void(engine::GameObject&)>& neither);
    static void exitToast(engine::GameObject* go);
    // Gives the view's canvas the next sorting order; lookUp finds the canvas afresh, else only when none
    // is known.
    void takeSortingOrder(bool lookUp);
    // Takes the focus away: clears the flag and tells onDisAppear.
    void loseFocus();

    std::shared_ptr<uiParam> m_paramSession;
    bool m_hasFocus = false;
    UIExitEvent m_exitListener;
};

}  // namespace kro::UI
