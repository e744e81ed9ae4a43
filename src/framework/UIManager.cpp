/*
 * Opens, stacks, focuses and closes the game's views. Opening takes two steps: a kind is made
 * pending, then openView or openDialg builds it, hands it its parameters, the manager and the
 * focus, pushes it and clears the pending kind. Closing takes a view off the stack before its
 * object is destroyed, and the focus goes to the new top if the old one went. The static
 * operations reach the stack through instance, which awake sets, and those that close views first
 * prune entries whose objects are already going.
 */
#include "framework/UIManager.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "framework/AddDialogEvent.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core,
                            [](engine::ComponentRegistry& reg) { reg.add<kro::UI::UIManager>("UIManager"); });

namespace kro::UI {

using Common::GameData;

void UIManager::setNextView(ui_view view) {
    if (auto* m = instance.get()) m->mNextView = view;
}

void UIManager::setNextDialg(ui_view dialg) {
    if (auto* m = instance.get()) m->mNextDialg = dialg;
}

BaseUI* UIManager::loadView(std::shared_ptr<uiParam> param) {
    auto* m = instance.get();
    return m ? m->openView(std::move(param)) : nullptr;
}

BaseUI* UIManager::loadView(ui_view vtype, std::shared_ptr<uiParam> param) {
    setNextView(vtype);
    return loadView(std::move(param));
}

BaseUI* UIManager::LoadDialg(std::shared_ptr<uiParam> param) {
    auto* m = instance.get();
    return m ? m->openDialg(std::move(param)) : nullptr;
}

BaseUI* UIManager::LoadDialg(ui_view vtype, std::shared_ptr<uiParam> param) {
    setNextDialg(vtype);
    return LoadDialg(std::move(param));
}

engine::GameObject* UIManager::GetCurrViewObj() {
    auto* m = instance.get();
    if (!m) return nullptr;
    m->prune();
    BaseUI* t = m->top();
    return t ? &t->gameObject() : nullptr;
}

void UIManager::DestoryCurActived() {
    auto* m = instance.get();
    if (!m) return;
    m->prune();
    if (m->m_views.empty()) return;
    // The view leaves the stack before it is told, so code run by loseFocus already sees the view
    // below as the top.
    BaseUI* closing = m->m_views.back().get();
    m->m_views.pop_back();
    closing->loseFocus();
    destroyView(*closing);
    if (BaseUI* t = m->top()) t->requestFocus();
}

void UIManager::DestoryTopWithType(ui_view type, bool loop) {
    auto* m = instance.get();
    if (!m) return;
    m->prune();
    if (!loop) {
        if (BaseUI* t = m->top(); t && t->m_uiType == type) DestoryCurActived();
        return;
    }
    // Each pass closes one view, so the loop ends at another kind or an empty stack: with game,
    // shop, shop, both shops close and game gets the focus.
    for (BaseUI* t = m->top(); t && t->m_uiType == type; t = m->top()) DestoryCurActived();
}

void UIManager::DestoryAllByType(ui_view type) {
    auto* m = instance.get();
    if (!m) return;
    m->prune();
    if (m->m_views.empty()) return;
    // Noted before the erase, which changes the top. With game, shop, talk, closing the shop kind
    // leaves talk on top with its focus untouched.
    bool topGoes = m->top()->m_uiType == type;
    std::vector<engine::Ref<BaseUI>> closing;  // top first
    for (auto it = m->m_views.rbegin(); it != m->m_views.rend(); ++it)
        if ((*it)->m_uiType == type) closing.push_back(*it);
    std::erase_if(m->m_views, [type](const engine::Ref<BaseUI>& v) { return v->m_uiType == type; });
    for (auto& v : closing) {
        if (v->m_hasFocus) v->loseFocus();
        destroyView(*v);
    }
    if (topGoes)
        if (BaseUI* t = m->top()) t->requestFocus();
}

void UIManager::DestoryView(BaseUI* view) {
    auto* m = instance.get();
    if (!m || !view) return;
    m->prune();
    // A focused view outside the stack must not close the top in its place.
    if (view->m_hasFocus && m->isTopView(view)) {
        DestoryCurActived();
        return;
    }
    // A view that is not on the stack matches nothing here but is still destroyed below.
    std::erase_if(m->m_views, [view](const engine::Ref<BaseUI>& v) { return v.get() == view; });
    destroyView(*view);
}

void UIManager::loadViewWithFade(ui_view next_View, ui_view back_View, BaseUI* bui, float time,
                                 std::shared_ptr<uiParam> param) {
    auto* m = instance.get();
    if (!m) return;
    if (bui) BaseUI::fadeOut(time, &bui->transform());
    // The kind is pending from the start of the fade, so another setNextView before the fade ends
    // replaces it.
    setNextView(next_View);
    // The routine runs on the manager, not on bui, because bui may be among the views that
    // loadView destroys before back_View is set.
    m->startRoutine(m->fadeThenLoad(time, std::move(param), back_View));
}

engine::Routine UIManager::fadeThenLoad(float time, std::shared_ptr<uiParam> param, ui_view back) {
    co_await engine::seconds(time);
    loadView(std::move(param));
    // Must follow loadView: a successful open resets the pending kind to none and would wipe out
    // back.
    setNextView(back);
    co_await engine::nextFrame();
}

void UIManager::clearAllViews() {
    m_maxCanvasSortLayer = 0;
    // The stack is read afresh on each pass, so a view pushed by a loseFocus handler is closed
    // too. There is no prune here, hence the null test.
    while (!m_views.empty()) {
        engine::Ref<BaseUI> v = m_views.back();
        m_views.pop_back();
        if (!v) continue;
        v->loseFocus();
        destroyView(*v);
    }
}

bool UIManager::isTopView(const BaseUI* view) const {
    BaseUI* t = top();
    return t && t == view;
}

void UIManager::setToTop(BaseUI* bui) {
    prune();
    if (m_views.empty() || top() == bui) return;
    // The old top loses the focus before the search, so this also serves a new view that is not
    // yet on the stack: the order then stays as it is.
    if (BaseUI* t = top(); t->m_hasFocus) t->loseFocus();
    auto it = std::find_if(m_views.begin(), m_views.end(),
                           [bui](const engine::Ref<BaseUI>& v) { return v.get() == bui; });
    if (it == m_views.end()) return;
    m_views.erase(it);
    m_views.emplace_back(bui);
}

void UIManager::awake() {
    // Set before the first view opens, so that the static operations already work while it is
    // being built. mNextView starts as ui_view_mian, which is what openView then opens unless it
    // was changed.
    instance.reset(this);
    if (Global::m_runingMode != Game_RuningMode_Edit) openView(nullptr);
}

void UIManager::start() {
    BroadcastCenter::addListener(GameData::BROADCAST_addDialg, {this, &UIManager::onBroadcast});
}

void UIManager::onDestroy() {
    // Another manager may have taken over instance in its awake; only the current one clears it.
    if (instance.get() == this) instance.reset();
    m_maxCanvasSortLayer = 0;
    BroadcastCenter::removeListener(GameData::BROADCAST_addDialg, {this, &UIManager::onBroadcast});
}

void UIManager::onBroadcast(const std::string& name, DataBundle* bundle) {
    if (name != GameData::BROADCAST_addDialg) return;
    auto e = AddDialogEvent::read(bundle);
    // Replaces any dialog kind that was already pending.
    mNextDialg = e.type;
    openDialg(std::move(e.param));
}

BaseUI* UIManager::openView(std::shared_ptr<uiParam> param) {
    // With nothing pending the open views stay; past this test the stack is emptied even if no
    // view can be built.
    if (mNextView == ui_view_none) return nullptr;
    clearAllViews();
    engine().resources().releaseUnused();
    // Read after clearing, so a kind set by a closing view's loseFocus is the one opened.
    ui_view kind = mNextView;
    if (!isFullScreenView(kind)) return nullptr;
    BaseUI* view = instantiateView(kind);
    if (!view) return nullptr;
    view->ParamSession(std::move(param));
    view->setManager(this);
    view->requestFocus();
    view->m_uiType = kind;
    mNextView = ui_view_none;
    m_views.emplace_back(view);
    return view;
}

BaseUI* UIManager::openDialg(std::shared_ptr<uiParam> param) {
    // A pending kind of none needs no test of its own: -1 is not full-screen, has an empty
    // template path, and so instantiateView gives null.
    ui_view kind = mNextDialg;
    if (isFullScreenView(kind)) return nullptr;
    BaseUI* view = instantiateView(kind);
    if (!view) return nullptr;
    view->ParamSession(std::move(param));
    view->setManager(this);
    // The new view is pushed only after this call, so while it runs the previous view is still the
    // top of the stack.
    view->requestFocus();
    view->m_uiType = kind;
    m_views.emplace_back(view);
    mNextDialg = ui_view_none;
    // The hook is tested because calling an empty std::function throws.
    if (kind == ui_view_dialog_atkteack && onTeachStep) onTeachStep("3_gongjijiaoxue");
    return view;
}

BaseUI* UIManager::instantiateView(ui_view kind) {
    std::string_view path = viewTemplatePath(kind);
    // A kind without a template gives null silently; a template without a view component on its
    // root is logged and its object destroyed.
    if (path.empty()) return nullptr;
    engine::GameObject* o = engine().instantiate(path);
    if (!o) return nullptr;
    if (auto* view = o->getComponent<BaseUI>()) return view;
    engine::log::error("view template {} has no view component on its root", path);
    engine().destroy(o);
    return nullptr;
}

BaseUI* UIManager::top() const { return m_views.empty() ? nullptr : m_views.back().get(); }

void UIManager::prune() {
    // Drops both dead references and objects still present but marked for destruction. Callers
    // rely on this to dereference the remaining entries without a null test.
    std::erase_if(m_views, [](const engine::Ref<BaseUI>& v) { return !v || v->gameObject().isDestroying(); });
}

void UIManager::destroyView(BaseUI& view) { view.engine().destroy(&view.gameObject()); }

}  // namespace kro::UI
