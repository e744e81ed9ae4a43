/*
 * Shows a talk cinema as a dialog: a scrolling list of speech bubbles and choice buttons, walked
 * message by message through the frames of its record. One cinema is shown at a time, so open()
 * either makes the dialog or queues the request. A tap or a choice gives a target frame: the
 * current frame means its next message, another one is entered from its start. A frame or message
 * that does not exist ends the cinema. Ending clears the shared index of the shown cinema, tells
 * the listeners and then opens the next one waiting. Listeners can end the dialog while it
 * advances, so the ended flag is read again after they have run.
 */
#include "story/CinemaView.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "data/CinemaData.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/AudioManager.h"
#include "framework/CustomScrollRect.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "story/GuidView.h"
#include "story/ICheckFrame.h"
#include "story/StoryHooks.h"
#include "world/GameControl.h"
#include "world/GameHud.h"

using kro::Common::CinemaData;
using kro::Common::CinemaFrame;
using kro::Common::CodeText;
using kro::Common::CodeTexts;
using kro::Common::GameData;
using kro::Common::TalkMsg;

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<CinemaView>("CinemaView")
        .field("m_bsxRole", &CinemaView::m_bsxRole)
        .field("m_bxsNpc", &CinemaView::m_bxsNpc)
        .field("m_msgCellRole", &CinemaView::m_msgCellRole)
        .field("m_msgCellNpc", &CinemaView::m_msgCellNpc)
        .field("m_chooseCell", &CinemaView::m_chooseCell)
        .field("m_msgContent", &CinemaView::m_msgContent)
        .field("m_goodNum", &CinemaView::m_goodNum)
        .field("m_badNum", &CinemaView::m_badNum)
        .field("m_goodGm", &CinemaView::m_goodGm)
        .field("m_badGm", &CinemaView::m_badGm)
        .field("m_teachTarA", &CinemaView::m_teachTarA)
        .field("m_teachTarB", &CinemaView::m_teachTarB)
        .field("m_canvas", &CinemaView::m_canvas)
        .field("m_addGood", &CinemaView::m_addGood)
        .field("m_addBad", &CinemaView::m_addBad);
});

namespace {

// The speaker name that marks a line as the player's; a line with a different name is shown as the
// partner's.
constexpr const char* kPlayer = "zhujue";
constexpr const char* kPanel = "Canvas/Panel";

// A cinema asked for while another is shown, with the listeners its opener added meanwhile.
class Waiting final : public TalkCinemaDialog {
public:
    // A checker that is also an engine object is held through a reference that notices its
    // destruction. Another kind of checker cannot be watched, so its owner must keep it alive for
    // as long as the cinema waits or is shown.
    Waiting(int32_t id, ICheckFrame* checker) : cinemaIdx(id), checkFrame(checker) {
        if (auto* o = dynamic_cast<engine::Object*>(checker)) {
            owner.reset(o);
            watched = true;
        }
    }
    void addCinemaEndCallback(kro::Callback<int32_t> l) override { ends += std::move(l); }
    void addFrameChooseCallback(kro::Callback<int32_t, int32_t> l) override { frames += std::move(l); }
    void addTalkCallback(kro::Callback<int32_t, int32_t, int32_t> l) override { talks += std::move(l); }
    void addFrameEventCallBack(kro::Callback<int32_t, int32_t> l) override { events += std::move(l); }
    // The checker, unless it was a scene object that has gone since.
    ICheckFrame* checker() const { return watched && !owner.get() ? nullptr : checkFrame; }

    int32_t cinemaIdx;
    ICheckFrame* checkFrame;
    engine::Ref<engine::Object> owner;
    bool watched = false;
    CinemaView::CinameCallback ends;
    CinemaView::FrameCallback frames;
    CinemaView::TalkCallback talks;
    CinemaView::CinameEventback events;
};

// Requests in the order they came; the front one is shown next.
std::deque<std::shared_ptr<Waiting>> s_waiting;
const kro::ProcessStatic<std::deque<std::shared_ptr<Waiting>>> s_waitingAtStart{s_waiting};

// A list may be shorter than the choices. A missing entry reads as 0, which is "no requirement" in
// a reputation list and frame 0 in a target list: with targets {3}, choice 0 leads to frame 3 and
// choice 1 to frame 0.
int32_t entryOr0(const kro::Common::IntList& list, size_t i) { return i < list.size() ? list[i] : 0; }

// The first target of a message, frame 0 when it has none.
int32_t firstTarget(const TalkMsg& msg) { return msg.m_toFrameIdx.empty() ? 0 : msg.m_toFrameIdx[0]; }

GameHud* hud() {
    GameControl* gc = GameControl::s_Instance();
    return gc ? gc->hud() : nullptr;
}

void refuse(int32_t cinemaIdx) { engine::log::error("不能显示同一个剧情:{}", cinemaIdx); }

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------

TalkCinemaDialog* TalkCinemaDialog::open(int32_t cinemaIdx, ICheckFrame* checker) {
    // A cinema that is shown or already waiting is not taken twice, and the caller gets null.
    if (cinemaIdx == CinemaView::CinemaIdx() ||
        std::ranges::any_of(s_waiting, [&](const auto& w) { return w->cinemaIdx == cinemaIdx; })) {
        refuse(cinemaIdx);
        return nullptr;
    }
    if (!GameData::m_cinemaData.contains(cinemaIdx)) {
        engine::log::error("there is no talk cinema {}; nothing is shown", cinemaIdx);
        return nullptr;
    }
    if (CinemaView::CinemaIdx() != -1) {
        engine::log::info("talk cinema {} waits until cinema {} has ended", cinemaIdx, CinemaView::CinemaIdx());
        // The queue owns the returned object, which lasts until openWaiting() takes it out. The
        // opener should add its listeners at once and not keep the pointer.
        return s_waiting.emplace_back(std::make_shared<Waiting>(cinemaIdx, checker)).get();
    }
    return CinemaView::make(cinemaIdx, checker);
}

CinemaView* CinemaView::make(int32_t cinemaIdx, ICheckFrame* checker) {
    // The dialog's kind is set first because LoadDialg() is not told which one to load.
    kro::UI::UIManager::setNextDialg(kro::UI::ui_view_dialg_talkView);
    auto* view = dynamic_cast<CinemaView*>(kro::UI::UIManager::LoadDialg(nullptr));
    if (!view) {
        engine::log::error("the talk dialog could not be made; talk cinema {} is not shown", cinemaIdx);
        return nullptr;
    }
    // The view keeps its own index beside the shared one, so it can later tell whether the shared
    // one is still its own. Both are set after the load has succeeded; a failed load leaves no
    // cinema marked as shown.
    view->m_shownIdx = cinemaIdx;
    m_cinemaIdx = cinemaIdx;
    view->setCheckFrame(checker);
    return view;
}

void CinemaView::openWaiting() {
    // A successful make() sets m_cinemaIdx and so ends the loop. A request whose record has gone
    // or whose dialog cannot be made is dropped, and the next one gets its turn.
    while (m_cinemaIdx == -1 && !s_waiting.empty()) {
        // This copy of the pointer keeps the request alive after pop_front(), until its listeners
        // have been handed over.
        const std::shared_ptr<Waiting> next = s_waiting.front();
        s_waiting.pop_front();
        if (!GameData::m_cinemaData.contains(next->cinemaIdx)) {
            engine::log::error("there is no talk cinema {} any more; it is not shown", next->cinemaIdx);
            continue;
        }
        CinemaView* view = make(next->cinemaIdx, next->checker());
        if (!view) continue;
        view->m_cinemaCallback = next->ends;
        view->m_frameCallback = next->frames;
        view->m_talkCallback = next->talks;
        view->m_cinemaEventCallback = next->events;
    }
}

void CinemaView::setCheckFrame(ICheckFrame* checker) {
    // The same watch as in Waiting: choiceOpen() treats a watched checker that has been destroyed
    // as no checker at all.
    checkFrame = checker;
    auto* o = dynamic_cast<engine::Object*>(checker);
    m_checkFrameOwner.reset(o);
    m_checkFrameWatched = o != nullptr;
}

void CinemaView::addCinemaEndCallback(kro::Callback<int32_t> listener) { m_cinemaCallback += std::move(listener); }
void CinemaView::addFrameChooseCallback(kro::Callback<int32_t, int32_t> listener) {
    m_frameCallback += std::move(listener);
}
void CinemaView::addTalkCallback(kro::Callback<int32_t, int32_t, int32_t> listener) {
    m_talkCallback += std::move(listener);
}
void CinemaView::addFrameEventCallBack(kro::Callback<int32_t, int32_t> listener) {
    m_cinemaEventCallback += std::move(listener);
}

// ---- the dialog's life ---------------------------------------------------------------------------------

CinemaView::CinemaView() {
    // invoke() finds the two lesson steps by these names, so a name changed here must change in
    // teachCollect() or updateTeachClip() too.
    onMessage("keyPanel", [this] { keyPanel(); });
    onMessage("updateTeachClip", [this] { updateTeachClip(); });
    onMessage("extiTeach", [this] { extiTeach(); });
}

void CinemaView::awake() {
    if (engine::GameObject* panel = gameObject().find(kPanel)) m_panel.reset(panel);
}

void CinemaView::onEnable() {
    // s_open counts the enabled dialogs. The first one turns the move stick off and the last one
    // turns it on again, so the stick stays off while one dialog takes over from another.
    if (s_open++ == 0)
        if (GameHud* view = hud()) view->setMoveStickEnabled(false);
}

void CinemaView::onDisable() {
    if (--s_open == 0)
        if (GameHud* view = hud()) view->setMoveStickEnabled(true);
}

void CinemaView::start() {
    m_isActive = true;
    BaseUI::start();
    refreshCounters();
    if (engine::GameObject* content = m_msgContent.get(); content && content->parent()) {
        // The scroll component is looked for on the list's parent, the same object that the
        // position code uses as the viewport.
        m_scrollRect.reset(content->parent()->getComponent<kro::UI::CustomScrollRect>());
        if (auto* scroll = m_scrollRect.get()) {
            // The handlers hold a reference instead of this, so a scroll event that arrives after
            // the dialog has gone does nothing.
            engine::Ref<CinemaView> owner(this);
            scroll->OnStartDragHandler.add([owner](engine::Vec2 at) {
                if (auto* v = owner.get()) v->onDragStart(at);
            });
            scroll->OnEndDragHandler.add([owner](engine::Vec2 at) {
                if (auto* v = owner.get()) v->onDragEnd(at);
            });
            scroll->onValueChanged().add([owner](engine::Vec2 p) {
                if (auto* v = owner.get()) v->OnValueChanged(p);
            });
        }
    }
}

void CinemaView::initView(std::shared_ptr<kro::UI::uiParam> /*param*/) {}

engine::Routine CinemaView::initViewFinish() {
    // Listeners that the opener adds right after open(), and those openWaiting() hands over, are
    // in place by the time the start frame is announced.
    co_await engine::nextFrame();
    // The list starts as tall as its viewport. That is why the first cell does not make it taller
    // and the later ones do.
    if (engine::GameObject* content = m_msgContent.get()) {
        auto& rect = engine::ui::RectTransform::of(*content);
        if (engine::GameObject* viewport = content->parent())
            rect.setSizeWithCurrentAnchors(1, engine::ui::RectTransform::of(*viewport).rect().height);
    }
    const CinemaData* c = cinema();
    if (!c) {
        engine::log::error("talk cinema {} is gone; its dialog closes", m_shownIdx);
        CinemaComplete();
        co_return;
    }
    m_curFrameIdx = c->m_startFrame;
    m_curMsgIdx = -1;
    nextFrame(c->m_startFrame);
}

void CinemaView::onDestroy() {
    // CinemaComplete() sets m_ended before it destroys the view, so an ordinary end keeps the
    // queue for openWaiting().
    if (!m_ended) {
        // Closed from outside (the view stack cleared for another screen): no cinema is shown any more,
        // and those that waited for it belong to a game that is gone.
        if (m_cinemaIdx == m_shownIdx) m_cinemaIdx = -1;
        s_waiting.clear();
    }
    if (GameHud* view = hud()) view->showUnlockSafeTip();
    m_isActive = false;
    BaseUI::onDestroy();
}

// Looked up by index on each call and not kept, because the records can be reloaded while the
// dialog is open. Null means the cinema has gone.
const CinemaData* CinemaView::cinema() const {
    const auto it = GameData::m_cinemaData.find(m_shownIdx);
    return it == GameData::m_cinemaData.end() ? nullptr : &it->second;
}

// Null for an index outside the record: with three frames, 0 to 2 are valid. nextFrame() and
// nextTalk() end the cinema on null.
const CinemaFrame* CinemaView::frame() const {
    const CinemaData* c = cinema();
    if (!c || m_curFrameIdx < 0 || static_cast<size_t>(m_curFrameIdx) >= c->m_frames.size()) return nullptr;
    return &c->m_frames[static_cast<size_t>(m_curFrameIdx)];
}

// ---- frames and messages -------------------------------------------------------------------------------

void CinemaView::nextFrame(int32_t frameIdx) {
    m_curFrameIdx = frameIdx;
    // nextTalk() counts up before it reads, so -1 makes message 0 the first one.
    m_curMsgIdx = -1;
    const CinemaFrame* f = frame();
    if (!f) {
        engine::log::error("talk cinema {} has no frame {}; it ends here", m_shownIdx, frameIdx);
        CinemaComplete();
        return;
    }
    // The reputation change is applied each time the frame is entered, so a cinema that leads back
    // to a frame adds it again. Going on to another message of the same frame does not pass
    // through here.
    const int32_t good = f->m_Goodreputation, bad = f->m_Badreputation;
    PlayerData::setReputation(PlayerData::getReputation() + good);
    PlayerData::setBadReputation(PlayerData::getBadReputation() + bad);
    if (good != 0) showChangeLabel(m_addGood.get(), good, kGoodLabelSeconds);
    if (bad != 0) showChangeLabel(m_addBad.get(), bad, kBadLabelSeconds);
    // Read before the listeners run, since f may no longer be valid once they have. Event 0 is a
    // real event; a negative id means none.
    const int32_t event = f->m_eventId;
    m_frameCallback(m_shownIdx, frameIdx);
    if (event >= 0) m_cinemaEventCallback(m_shownIdx, event);
    if (m_ended) return;
    nextTalk();
}

void CinemaView::nextTalk() {
    kro::AudioManager::playAudio("au_Click");
    setPanelTappable(true);
    m_allClosed = false;
    ++m_curMsgIdx;
    // Message 0 is not announced here, because nextFrame() has just announced its frame. The index
    // may be one past the end: after messages 0 and 1 the listeners get 2, and then the cinema
    // ends.
    if (m_curMsgIdx >= 1) m_talkCallback(m_shownIdx, m_curFrameIdx, m_curMsgIdx);
    if (m_ended) return;
    const CinemaData* c = cinema();
    const CinemaFrame* f = frame();
    // Running out of messages ends the whole cinema, not just the frame; another frame is reached
    // through a message's target.
    if (!c || !f || static_cast<size_t>(m_curMsgIdx) >= f->m_talks.size()) {
        CinemaComplete();
        return;
    }
    // A copy: completing a task may open the editor's reload or another cinema's records meanwhile.
    const TalkMsg msg = f->m_talks[static_cast<size_t>(m_curMsgIdx)];
    // Taken now for the same reason as the copy above: c is not to be used once a task has been
    // completed.
    const int32_t people = c->m_talkPeopleNum;
    // With a people count of 1 a single portrait is shown at a time. The partner's is hidden here
    // for every message and showSpeech() brings it back when the partner speaks, so it stays
    // hidden during choices.
    if (people == 1 && m_bxsNpc) m_bxsNpc->gameObject().setActive(false);
    // Must be read before the flag is set below; it tells addCell() and showChoices() whether this
    // is the list's first cell.
    const bool wasEmpty = !m_listNotEmpty;
    // The bubble spoken before is dimmed when the next message comes. A choice cell is left as it
    // is.
    if (engine::GameObject* last = m_lastCell.get(); last && isSpeechCell(*last)) setCellLit(*last, false);
    m_listNotEmpty = true;

    // The old task is completed before the new one is handed out. A negative index means no task,
    // and if completing one ends the dialog, nothing is handed out or shown.
    if (msg.m_compeletTaskIdx >= 0)
        if (GameControl* gc = GameControl::s_Instance()) gc->completeTask(msg.m_compeletTaskIdx);
    if (m_ended) return;
    if (msg.receiveTaskIdx >= 0)
        if (GameControl* gc = GameControl::s_Instance()) gc->story().handOutSideTask(msg.receiveTaskIdx);

    // No line or one line is speech, two or more are choices. keyPanel() draws the same border and
    // must change together with this one.
    if (msg.m_content.size() <= 1)
        showSpeech(msg, people, wasEmpty);
    else
        showChoices(msg, wasEmpty);
}

void CinemaView::setPanelTappable(bool on) {
    if (auto* b = m_panel ? m_panel->getComponent<engine::ui::Button>() : nullptr) b->setInteractable(on);
}

void CinemaView::showSpeech(const TalkMsg& msg, int32_t people, bool wasEmpty) {
    const std::string line = msg.m_content.empty() ? std::string() : msg.m_content[0];
    const bool player = msg.m_name == kPlayer;
    if (player) {
        if (people == 1 && m_bxsNpc) m_bxsNpc->gameObject().setActive(false);
        if (auto* role = m_bsxRole.get()) {
            role->gameObject().setActive(true);
            role->setSprite(engine::Sprite::load(msg.m_icon));
        }
    } else {
        if (people == 1 && m_bsxRole) m_bsxRole->gameObject().setActive(false);
        if (auto* npc = m_bxsNpc.get()) {
            npc->gameObject().setActive(true);
            npc->setSprite(engine::Sprite::load(msg.m_icon));
            // The size is read after this call, so the shift below uses the new sprite's size: a
            // portrait of 200 by 300 moves 100 to the left and 150 up. Later portraits keep the
            // resulting place.
            npc->setNativeSize();
            if (!isRecetPos) {
                // The partner's portrait stands off its place by half its size once, the first time the
                // partner speaks.
                auto& t = engine::ui::RectTransform::of(npc->gameObject());
                const engine::Vec2 size = t.size();
                const engine::Vec3 p = t.localPosition();
                t.setLocalPosition({p.x - size.x / 2, p.y + size.y / 2, 0});
                isRecetPos = true;
            }
        }
    }
    const CellSize size = cellSizeOf(line);
    // The 30 is the margin that suitCell() adds as well. The list grows by this height, so the two
    // have to agree or the list and its cells would drift apart.
    engine::GameObject* cell = addCell(player ? m_msgCellRole : m_msgCellNpc, wasEmpty, size.height + 30);
    if (!cell) return;
    suitCell(*cell, line);
    showNewest();
}

engine::GameObject* CinemaView::addCell(const engine::TemplateRef& cell, bool wasEmpty, float height) {
    engine::GameObject* content = m_msgContent.get();
    const auto tmpl = cell.get();
    if (!content || !tmpl) {
        engine::log::error("talk dialog: a cell template ({}) or the list is missing; the message is not shown",
                           cell.path());
        return nullptr;
    }
    engine::GameObject* made = engine().instantiate(*tmpl, content);
    auto& rect = engine::ui::RectTransform::of(*made);
    // A height of 0 keeps the template's own size and leaves the list as it is. showChoices() asks
    // for that, because it knows the height only after the buttons are made.
    if (height > 0) rect.setSizeWithCurrentAnchors(1, height);
    made->transform().setLocalScale({1, 1, 1});
    if (!wasEmpty) {
        auto& list = engine::ui::RectTransform::of(*content);
        list.setSizeWithCurrentAnchors(1, list.rect().height + height);
    }
    m_lastCell.reset(made);
    return made;
}

// Estimates the width of a line without measuring its font: 20 to begin with, 12 for an ASCII
// character and 20 for each UTF-16 unit of another. "Hello" gives 20 + 5 * 12 = 80.
CinemaView::CellSize CinemaView::cellSizeOf(std::string_view line) {
    int32_t w = 20;
    for (size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        // The units a UTF-16 text would hold: one below U+10000, two above; a stray byte counts as one.
        size_t len = 1;
        int32_t units = 1;
        if (b >= 0xF0 && b < 0xF8) {
            len = 4;
            units = 2;
        } else if (b >= 0xE0) {
            len = 3;
        } else if (b >= 0xC0) {
            len = 2;
        }
        // A character cut off by the end of the text is counted byte by byte, so the loop never
        // reads past the end.
        if (i + len > line.size()) len = 1;
        w += b < 0x80 ? 12 : 20 * units;
        i += len;
    }
    CellSize size;
    // From 380 on the bubble keeps that width and grows by 27 for each full 380. Thirty ASCII
    // characters make 380 and a height of 54; sixty-five make 800 and a height of 81.
    if (w >= 380) {
        size.bubbleWidth = 380;
        size.height = static_cast<float>((w / 380) * 27 + 27);
    } else {
        size.centred = true;
        // A short line gets a bubble as wide as its estimate but at least 60; an empty one comes
        // to 20 and is widened to 60.
        size.bubbleWidth = static_cast<float>(std::max(w, 60));
        size.height = 40;
    }
    return size;
}

void CinemaView::suitCell(engine::GameObject& cell, const std::string& line) {
    const CellSize size = cellSizeOf(line);
    engine::GameObject* image = cell.find("Image");
    if (!image) return;
    if (auto* text = image->find("Text") ? image->find("Text")->getComponent<engine::ui::Text>() : nullptr) {
        text->setText(line);
        // A line that fills the full width keeps the template's alignment.
        if (size.centred) text->setAlignment(4);
    }
    engine::ui::RectTransform::of(*image).setSizeDelta({size.bubbleWidth + 10, size.height});
    engine::ui::RectTransform::of(cell).setSizeWithCurrentAnchors(1, size.height + 30);
}

// Cells are told apart by their object names, so the names of the speech templates must contain
// one of these two. A cell named otherwise is never dimmed or lit.
bool CinemaView::isSpeechCell(const engine::GameObject& cell) {
    const std::string& name = cell.name();
    return name.find("npcmsg") != std::string::npos || name.find("rolemsg") != std::string::npos;
}

// Lighting a cell sets plain white and full scale; it does not bring back a tint that the template
// may have had.
void CinemaView::setCellLit(engine::GameObject& cell, bool lit) {
    if (engine::GameObject* image = cell.find("Image"))
        if (auto* img = image->getComponent<engine::ui::Image>())
            img->setColor(lit ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1});
    const float s = lit ? 1 : 0.9f;
    cell.transform().setLocalScale({s, s, 1});
}

// ---- choices -------------------------------------------------------------------------------------------

bool CinemaView::reputationContent() const {
    const CinemaData* c = cinema();
    if (!c) return false;
    // A reputation change counts wherever it stands in the cinema, even in a frame the talk never
    // reaches. The requirements below are looked at in the current frame alone.
    for (const CinemaFrame& f : c->m_frames)
        if (f.m_Goodreputation != 0 || f.m_Badreputation != 0) return true;
    if (const CinemaFrame* f = frame())
        for (const TalkMsg& t : f->m_talks)
            if (!t.m_requestGoodReputation.empty() && !t.m_requestBadReputation.empty() &&
                (t.m_requestBadReputation[0] != 0 || t.m_requestGoodReputation[0] != 0))
                return true;
    return false;
}

bool CinemaView::choiceOpen(const TalkMsg& msg, int32_t choice) const {
    const CinemaFrame* f = frame();
    if (!f) return false;
    // Without a checker, a choice that requires reputation is closed and one that requires nothing
    // is open.
    ICheckFrame* checker = m_checkFrameWatched && !m_checkFrameOwner.get() ? nullptr : checkFrame;
    const auto j = static_cast<size_t>(choice);
    bool open = true;
    // The good requirement comes first: when it is not 0, the bad one of the same choice is not
    // looked at.
    if (entryOr0(msg.m_requestGoodReputation, j) != 0)
        open = checker && checker->GoodRepEnable(*f);
    else if (entryOr0(msg.m_requestBadReputation, j) != 0)
        open = checker && checker->BadRepEnable(*f);
    // The first choice must also pass the teammate check, whatever its reputation check said.
    if (choice == 0 && checker && !checker->teammateEnable(m_shownIdx)) open = false;
    return open;
}

void CinemaView::showChoices(const TalkMsg& msg, bool wasEmpty) {
    if (reputationContent()) {
        if (m_goodGm) m_goodGm->setActive(true);
        if (m_badGm) m_badGm->setActive(true);
        // The lesson starts unless it is recorded as done or its panel is still up from an earlier
        // choice message.
        if (!PlayerData::isTeachComplete(kro::teachIdx_goodOrBad) && !mTeachPanel) teachCollect();
    }
    const auto lines = static_cast<int32_t>(msg.m_content.size());
    engine::GameObject* cell = addCell(m_chooseCell, wasEmpty, 0);
    engine::GameObject* holder = cell ? cell->find("Chooses") : nullptr;
    if (!holder || holder->children().empty()) {
        engine::log::error("talk dialog: the choice cell has no button under \"Chooses\"; the choices pass");
        // The panel is still tappable here, and this flag lets keyPanel() go on from the message,
        // so the talk does not get stuck.
        m_allClosed = true;
        return;
    }
    // While there are open choices the panel takes no taps. nextTalk() turns it on again for the
    // following message.
    setPanelTappable(false);
    bool anyOpen = false;
    for (int32_t j = 0; j < lines; ++j) {
        // The cell is filled up to one button per line: a template with one button and a message
        // with three lines make two copies. If a copy fails, the remaining lines get no button.
        if (static_cast<int32_t>(holder->children().size()) < j + 1 && !copyFirstButton(*holder)) break;
        // A button's place among the children is its choice number; chooseFrame() relies on the
        // same order.
        engine::GameObject* button = holder->children()[static_cast<size_t>(j)].get();
        button->setName("choice" + std::to_string(j));
        if (engine::GameObject* idx = button->find("idx"))
            if (auto* t = idx->getComponent<engine::ui::Text>()) t->setText(std::to_string(j + 1));
        if (engine::GameObject* text = button->find("Text"))
            if (auto* t = text->getComponent<engine::ui::Text>()) t->setText(msg.m_content[static_cast<size_t>(j)]);
        auto* b = button->getComponent<engine::ui::Button>();
        if (!b) continue;
        const bool open = choiceOpen(msg, j);
        anyOpen = anyOpen || open;
        b->setInteractable(true);
        b->setInteractable(open);
        b->onClick().removeAll();
        engine::Ref<CinemaView> owner(this);
        b->onClick().add([owner, j] {
            if (auto* v = owner.get()) v->chooseFrame(j);
        });
    }
    const auto buttons = static_cast<float>(holder->children().size());
    auto& rect = engine::ui::RectTransform::of(*cell);
    // The template's height has room for one button, and each further one adds a step: three
    // buttons make the cell two steps taller.
    const float height = rect.rect().height + kChoiceStep * (buttons - 1);
    rect.setSizeWithCurrentAnchors(1, height);
    // Does what addCell() left out when it was given height 0. m_msgContent is set at this point,
    // since addCell() has just put a cell into it.
    if (!wasEmpty) {
        auto& list = engine::ui::RectTransform::of(*m_msgContent);
        list.setSizeWithCurrentAnchors(1, list.rect().height + height);
    }
    showNewest();
    if (!anyOpen) {
        engine::log::warn("talk cinema {}, frame {}, message {}: every choice is closed; a tap passes it", m_shownIdx,
                          m_curFrameIdx, m_curMsgIdx);
        // A tap now goes to the next message of the same frame; the targets of the closed choices
        // are not used.
        m_allClosed = true;
        setPanelTappable(true);
    }
}

engine::GameObject* CinemaView::copyFirstButton(engine::GameObject& holder) {
    const auto tmpl = m_chooseCell.get();
    if (!tmpl) return nullptr;
    // The button comes from a new copy of the template and not from the cell on show, whose first
    // button already carries its own text and click listener.
    engine::GameObject* spare = engine().instantiate(*tmpl, nullptr);
    engine::GameObject* from = spare->find("Chooses");
    engine::GameObject* button = from && !from->children().empty() ? from->children().front().get() : nullptr;
    if (button) {
        // Moved out before the spare cell is destroyed, or the button would go with it.
        button->setParent(&holder, false);
        if (auto* b = button->getComponent<engine::ui::Button>()) b->setInteractable(true);
    }
    engine().destroy(spare);
    return button;
}

void CinemaView::chooseFrame(int32_t choice) {
    if (m_ended) return;
    engine::GameObject* cell = m_lastCell.get();
    engine::GameObject* holder = cell ? cell->find("Chooses") : nullptr;
    if (holder) {
        const auto& buttons = holder->children();
        for (size_t i = 0; i < buttons.size(); ++i) {
            auto* b = buttons[i]->getComponent<engine::ui::Button>();
            if (!b) continue;
            // All the buttons are switched off, so the same message cannot be answered twice; the
            // chosen one keeps its highlight colour as a mark.
            b->setInteractable(false);
            if (static_cast<int32_t>(i) == choice)
                if (auto* img = buttons[i]->getComponent<engine::ui::Image>()) img->setColor(b->m_highlightedColor);
        }
    }
    if (auto* img = m_panel ? m_panel->getComponent<engine::ui::Image>() : nullptr) img->setRaycastTarget(true);
    const CinemaFrame* f = frame();
    if (!f || m_curMsgIdx < 0 || static_cast<size_t>(m_curMsgIdx) >= f->m_talks.size()) return;
    goTo(entryOr0(f->m_talks[static_cast<size_t>(m_curMsgIdx)].m_toFrameIdx, static_cast<size_t>(choice)));
}

// A target equal to the current frame means "go on", not "start again". In frame 2, message 0 with
// target 2 leads to message 1, while target 5 leads to message 0 of frame 5.
void CinemaView::goTo(int32_t frameIdx) {
    if (frameIdx == m_curFrameIdx)
        nextTalk();
    else
        nextFrame(frameIdx);
}

void CinemaView::keyPanel() {
    // An index of -1 means that no message is up yet, so a tap during the opening does nothing.
    if (m_ended || m_curMsgIdx < 0) return;
    const CinemaFrame* f = frame();
    if (!f || static_cast<size_t>(m_curMsgIdx) >= f->m_talks.size()) return;
    const TalkMsg& msg = f->m_talks[static_cast<size_t>(m_curMsgIdx)];
    if (msg.m_content.size() > 1) {
        // Only a choice goes on from a choice message, unless none of them is open.
        if (m_allClosed) nextTalk();
        return;
    }
    goTo(firstTarget(msg));
}

// ---- the end -------------------------------------------------------------------------------------------

void CinemaView::CinemaComplete() {
    if (m_ended) return;
    // Set before anything else, so a second call made by a listener returns at once and
    // onDestroy() does not take this for a closing from outside.
    m_ended = true;
    // Members are still read below, so DestoryView() must leave this object alive until the
    // function returns.
    kro::UI::UIManager::DestoryView(this);
    const int32_t id = m_shownIdx;
    // Cleared before the listeners run: a cinema that a listener opens is then shown at once and
    // not queued behind this one.
    if (m_cinemaIdx == id) m_cinemaIdx = -1;
    m_cinemaCallback(id);
    GameControl* gc = GameControl::s_Instance();
    GameHud* view = hud();
    // These numbers tie cinemas to fixed follow-ups, so a cinema renumbered in the data must be
    // renumbered here as well.
    if (id == 146 && view) view->showStateTech();
    if (id == 196) {
        if (gc) gc->story().showShipCinemaTwo();
        if (view) view->showControlWidget();
    }
    // Comes after the listeners, so the save holds what they changed.
    if (gc && gc->isInHome()) PlayerData::saveToFile();
    if (id == 0 && PlayerData::getUsedWeapon(0) != -1 && view) view->keyChangeWP(0);
    if (id == 13 && view) view->showTeachMap();
    if (id == 199 && view) view->showChangeWepon();
    // Last on purpose: if a listener or a follow-up above has opened a cinema, m_cinemaIdx is set
    // again and the queue waits for that one to end.
    openWaiting();
}

// ---- reputation labels ---------------------------------------------------------------------------------

void CinemaView::showChangeLabel(engine::ui::Text* label, int32_t change, float seconds) {
    if (!label) return;
    // Widened before the sign is turned, because the lowest int32_t has no positive counterpart. A
    // change of -3 becomes "-" and "3".
    label->setText(change > 0 ? "+" + std::to_string(change) : "-" + std::to_string(-static_cast<int64_t>(change)));
    engine::GameObject& o = label->gameObject();
    // A label still growing from an earlier change is stopped first, so two tweens do not drive
    // the same scale.
    engine::tween::kill(o);
    o.transform().setLocalScale({0, 0, 0});
    o.setActive(true);
    engine::Ref<CinemaView> owner(this);
    engine::Ref<engine::GameObject> shown(&o);
    // The totals were changed in nextFrame(), but the counters show them when a label has finished
    // growing. The first label to finish updates both counters.
    engine::tween::scale(o, 1, seconds).onComplete([owner, shown] {
        if (auto* l = shown.get()) l->setActive(false);
        if (auto* v = owner.get()) v->refreshCounters();
    });
}

void CinemaView::refreshCounters() {
    if (auto* t = m_goodNum.get()) t->setText(std::to_string(PlayerData::getReputation()));
    if (auto* t = m_badNum.get()) t->setText(std::to_string(PlayerData::getBadReputation()));
}

// ---- the list ------------------------------------------------------------------------------------------

void CinemaView::onDragStart(engine::Vec2 /*at*/) {
    // A new drag takes back the wait for the list to slow down and stops a running snap, which
    // would otherwise pull against the finger.
    m_recodeSpd = false;
    if (engine::GameObject* content = m_msgContent.get()) engine::tween::kill(*content);
}

// Lets update() watch the speed from now on.
void CinemaView::onDragEnd(engine::Vec2 /*at*/) { m_recodeSpd = true; }

void CinemaView::update() {
    auto* scroll = m_scrollRect.get();
    if (!m_recodeSpd || !scroll) return;
    const float speed = scroll->velocity().y;
    // The list may coast in either direction; the snap waits until its speed is within the limit.
    // Clearing the flag below makes it happen once per drag.
    if (speed < -kCoastSpeed || speed > kCoastSpeed) return;
    m_recodeSpd = false;
    scroll->stopMovement();
    OnScrollEnd();
}

// Turns screen pixels into canvas units, the measure of anchored positions: at a scale of 1.5, 300
// pixels are 200 units. Without a canvas, or with a scale that is not positive, the value is
// passed through.
float CinemaView::canvasY(float screenY) const {
    const float scale = m_canvas ? m_canvas->scaleFactor() : 1;
    return scale > 0 ? screenY / scale : screenY;
}

// How far the list must move up for the cell's lower edge to meet the viewport's; negative means
// down. With the viewport's edge at 100 and the cell's at 40 the result is 60, before the limit
// below.
float CinemaView::toBottomOf(engine::GameObject& cell) const {
    engine::GameObject* content = m_msgContent.get();
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    if (!viewport) return 0;
    const engine::Rect view = engine::ui::RectTransform::of(*viewport).worldBounds();
    float d = canvasY(view.y) - canvasY(engine::ui::RectTransform::of(cell).worldBounds().y);
    // As far as the list lets it: the content keeps covering the viewport.
    const engine::Rect list = engine::ui::RectTransform::of(*content).worldBounds();
    const float lo = canvasY(view.max().y) - canvasY(list.max().y), hi = canvasY(view.y) - canvasY(list.y);
    // With a viewport from 100 to 500 and a list from 40 to 520, the move is kept between -20 and
    // 60. A list shorter than the viewport gives lo above hi and is not limited.
    if (lo <= hi) d = std::clamp(d, lo, hi);
    return d;
}

void CinemaView::OnScrollEnd() {
    engine::GameObject* content = m_msgContent.get();
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    if (!viewport || content->children().empty()) return;
    const float bottom = canvasY(engine::ui::RectTransform::of(*viewport).worldBounds().y);
    engine::GameObject* nearest = nullptr;
    float best = 0;
    for (const auto& cell : content->children()) {
        const float d = bottom - canvasY(engine::ui::RectTransform::of(*cell).worldBounds().y);
        // Compares distances without their sign, so a cell just above the edge can win over one
        // further below it; on a tie the earlier cell stays.
        if (!nearest || std::abs(d) < std::abs(best)) {
            nearest = cell.get();
            best = d;
        }
    }
    auto& rect = engine::ui::RectTransform::of(*content);
    // Bound to the content, the object on which onDragStart() and showNewest() kill tweens, so
    // either of them can stop the snap. The end point is worked out once, at the start.
    engine::tween::value(
        *content, [&rect] { return rect.anchoredPosition().y; },
        [&rect](float y) {
            rect.setAnchoredPosition({rect.anchoredPosition().x, y});
        },
        rect.anchoredPosition().y + toBottomOf(*nearest), kSnapSeconds);
}

void CinemaView::showNewest() {
    engine::GameObject* content = m_msgContent.get();
    engine::GameObject* last = m_lastCell.get();
    if (!content || !last) return;
    // The new cell has to be placed now, since toBottomOf() below measures where it stands.
    if (auto* layout = content->getComponent<engine::ui::VerticalLayoutGroup>()) layout->arrange();
    engine::tween::kill(*content);
    auto& rect = engine::ui::RectTransform::of(*content);
    // Moves in one step, without a tween, unlike the snap after a drag.
    rect.setAnchoredPosition(rect.anchoredPosition() + engine::Vec2{0, toBottomOf(*last)});
}

void CinemaView::OnValueChanged(engine::Vec2 position) {
    // This min() is the smallest positive normal float, not the lowest value, so positions at zero
    // or below leave the cells as they are.
    if (position.y < std::numeric_limits<float>::min()) return;
    engine::GameObject* content = m_msgContent.get();
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    if (!viewport) return;
    const float bottom = canvasY(engine::ui::RectTransform::of(*viewport).worldBounds().y);
    for (const auto& cell : content->children()) {
        if (!isSpeechCell(*cell)) continue;
        const float edge = canvasY(engine::ui::RectTransform::of(*cell).worldBounds().y);
        // Lights the cells whose lower edge is at most 5 units above the viewport's, and also
        // those further down. With the edge at 100, a cell at 104 is lit and one at 180 is dimmed.
        setCellLit(*cell, edge - bottom <= 5);
    }
}

// ---- the reputation lesson -----------------------------------------------------------------------------

void CinemaView::teachCollect() {
    engine::GameObject* canvas = gameObject().find("Canvas");
    if (!canvas || !m_canvas) return;
    engine::GameObject* overlay = engine().instantiate("Prefabs/teachPanel", canvas);
    if (!overlay) return;
    overlay->transform().setLocalPosition({0, 0, 0});
    overlay->transform().setLocalScale({1, 1, 1});
    mTeachPanel.reset(overlay);
    if (auto* guide = overlay->getComponent<GuidView>()) {
        guide->setTargetObject(m_teachTarA.get(), m_canvas->rectTransform(), false, false);
        guide->setDescrib(CodeTexts::get(CodeText::reputationLessonSign), 0.3f, false);
        guide->setTextPanelPos({122, 115});
    }
    invoke("updateTeachClip", kLessonStepSeconds);
}

void CinemaView::updateTeachClip() {
    engine::GameObject* overlay = mTeachPanel.get();
    // If the overlay has gone, the chain stops here and the lesson is not recorded as done, so a
    // later choice message can start it again.
    if (!overlay || !m_canvas) return;
    if (auto* guide = overlay->getComponent<GuidView>()) {
        guide->setTargetObject(m_teachTarB.get(), m_canvas->rectTransform(), false, false);
        guide->setDescrib(CodeTexts::get(CodeText::reputationLessonChoices), 0.3f, false);
    }
    invoke("extiTeach", kLessonStepSeconds);
}

void CinemaView::extiTeach() {
    // Recorded when the last step is over, not when the lesson starts; a dialog closed halfway
    // does not use it up.
    PlayerData::completeTeach(kro::teachIdx_goodOrBad);
    if (engine::GameObject* overlay = mTeachPanel.get()) engine().destroy(overlay);
    mTeachPanel.reset();
}
