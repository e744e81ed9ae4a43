// The cinema editor's frame panel: a settings row for every frame of the working copy and, for the frame
// shown (curFrameIndex), an item for every message with its speaker, portrait and lines. Fields write into
// the working copy as they change; buttons change its structure and rebuild the panel.
#include <algorithm>

#include "editors/EditCinemaEdit.h"
#include "editors/EditCinemaView.h"
#include "editors/EditorWidgets.h"
#include "editors/frameSettingClass.h"
#include "editors/tempClass.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Ref;
using kro::Common::CinemaFrame;
using kro::Common::IntList;
using kro::Common::TalkMsg;

namespace {

// A message item: its head (speaker, portrait, buttons) above its line rows.
constexpr float kItemHead = 46, kLineRow = 28;

// The "shop" choice of a frame row: options 0 to 2 are the events of those ids, option 3 is no event.
constexpr int32_t kNoEventOption = 3;
// Here no event comes last, unlike in the page view: ids 0 to 2 keep their number, and anything
// else, such as -1 or 7, shows as option 3.
int32_t eventOption(int32_t eventId) { return eventId >= 0 && eventId < kNoEventOption ? eventId : kNoEventOption; }

// The list cut or padded with 0 to n entries.
void resize(IntList& list, size_t n) {
    IntList out;
    for (size_t k = 0; k < n; ++k) out.push_back(k < list.size() ? list[k] : 0);
    list = out;
}

engine::ui::Image* portrait(GameObject& item) {
    GameObject* o = item.find("handImg");
    return o ? o->getComponent<engine::ui::Image>() : nullptr;
}

void showPortrait(GameObject& item, const std::string& path) {
    // An empty path clears the image, so the portrait of an earlier speaker does not stay on the
    // item.
    if (auto* img = portrait(item)) img->setSprite(path.empty() ? nullptr : engine::Sprite::load(path));
}

// The option whose text is the value; none when no option is.
std::optional<int32_t> optionOf(const std::vector<std::string>& options, const std::string& value) {
    // If the same text occurs twice, the first option is chosen.
    auto it = std::find(options.begin(), options.end(), value);
    if (it == options.end()) return std::nullopt;
    return static_cast<int32_t>(it - options.begin());
}

// Fills a choice of speakers or portraits: the options, and the one that equals the value, or none.
void fillChoice(engine::ui::Dropdown& d, const std::vector<std::string>& options, const std::string& value) {
    // Old handlers go first, so that filling the choice cannot reach them. This also means that
    // callers must add their handler after this call, not before it.
    d.onValueChanged().removeAll();
    d.setOptions(options);
    if (auto k = optionOf(options, value))
        d.setValue(*k);
    else
        d.clearSelection();
}

}  // namespace

// Both positions are checked, so a stale or negative index gives null. The pointer leads into the
// working copy's lists and holds only until they change; the handlers therefore keep the two
// positions and ask again each time they run.
TalkMsg* EditCinemaView::talkAt(int32_t frame, int32_t msg) {
    auto& frames = m_tempCinema.m_frames;
    if (frame < 0 || frame >= static_cast<int32_t>(frames.size())) return nullptr;
    auto& talks = frames[static_cast<size_t>(frame)].m_talks;
    if (msg < 0 || msg >= static_cast<int32_t>(talks.size())) return nullptr;
    return &talks[static_cast<size_t>(msg)];
}

// Throws away all rows and items and builds them again from the working copy. Handlers carry the
// positions they were built with, so a change to the frames or messages needs this full rebuild to
// renumber them. Typed values are already in the working copy by then.
void EditCinemaView::refreshTaskList() {
    for (auto* list : {&frameRows_, &messageItems_}) {
        for (auto& o : *list)
            if (GameObject* g = o.get()) editor::discard(*g);
        list->clear();
    }
    for (int32_t i = 0; i < static_cast<int32_t>(m_tempCinema.m_frames.size()); ++i) buildFrameRow(i);
    // The shown frame can be out of range, for example after a jump to a target that names no
    // frame. Then only the frame rows appear and no message items.
    if (curFrameIndex >= 0 && curFrameIndex < static_cast<int32_t>(m_tempCinema.m_frames.size()))
        for (int32_t j = 0;
             j < static_cast<int32_t>(m_tempCinema.m_frames[static_cast<size_t>(curFrameIndex)].m_talks.size()); ++j)
            buildMessageItem(curFrameIndex, j);
}

// Goes back to the frame from which a line's "go" was followed. The remembered frame is used up by
// this, so a second call does nothing until another line is followed.
void EditCinemaView::ReturnFranme() {
    if (lastFranmeInde == kNoReturn) return;
    curFrameIndex = lastFranmeInde;
    lastFranmeInde = kNoReturn;
    refreshTaskList();
}

// Builds and wires the settings row for frame i. Without a template or a parent no row appears,
// and nothing is added to frameRows_.
void EditCinemaView::buildFrameRow(int32_t i) {
    auto tmpl = m_frameSetting.get();
    GameObject* parent = m_frameSetPancel.get();
    if (!tmpl || !parent) return;
    GameObject& row = *engine().instantiate(*tmpl, parent);
    row.setActive(true);
    row.setName("frame" + std::to_string(i));
    frameRows_.emplace_back(&row);
    if (auto* s = row.getComponent<frameSettingClass>()) s->curIndex = i;
    // This reference serves only to fill the row now. The handlers must not keep it, since adding
    // or removing frames can move the list's elements.
    const CinemaFrame& f = m_tempCinema.m_frames[static_cast<size_t>(i)];

    // Every field gets its text before its handler, so filling stores nothing.
    struct Number {
        const char* path;
        int32_t CinemaFrame::*field;
    };
    // Each entry pairs an input's path with the member it edits, so one loop fills and wires all
    // four numbers.
    const Number numbers[] = {{"rep/InputField", &CinemaFrame::m_Goodreputation},
                              {"badrep/InputField", &CinemaFrame::m_Badreputation},
                              {"itemIdx/InputField", &CinemaFrame::m_removeItemIdx},
                              {"itemNum/InputField", &CinemaFrame::m_removeItemNum}};
    Ref<EditCinemaView> owner(this);
    // Looks the frame up by position whenever a handler runs, and gives null if the view is gone
    // or the list has become too short.
    auto frameAt = [owner, i]() -> CinemaFrame* {
        EditCinemaView* v = owner.get();
        if (!v || i >= static_cast<int32_t>(v->m_tempCinema.m_frames.size())) return nullptr;
        return &v->m_tempCinema.m_frames[static_cast<size_t>(i)];
    };
    for (const Number& n : numbers) {
        engine::ui::InputField* input = editor::field(row, n.path);
        if (!input) continue;
        input->setText(std::to_string(f.*n.field));
        // The first function stores a number in the frame and the second reads back the stored
        // one. Both go through frameAt, so they do nothing, or give no value, once the frame is
        // gone.
        cinema_edit::bindNumber(
            *this, *input, cinema_edit::EmptyText::refused,
            [frameAt, field = n.field](int32_t value) -> std::optional<CinemaText> {
                if (CinemaFrame* fr = frameAt()) fr->*field = value;
                return std::nullopt;
            },
            [frameAt, field = n.field]() -> std::optional<int32_t> {
                if (CinemaFrame* fr = frameAt()) return fr->*field;
                return std::nullopt;
            },
            true);
    }
    if (engine::ui::InputField* des = editor::field(row, "des/InputField")) {
        des->setText(f.m_des);
        des->onValueChanged().add([owner, frameAt](const std::string& text) {
            // The description is taken over only in edit mode; otherwise the working copy keeps
            // its text.
            if (owner && owner->isEdit)
                if (CinemaFrame* fr = frameAt()) fr->m_des = text;
        });
    }
    editor::setLabel(row, "des/Text", std::to_string(i));
    if (engine::ui::Dropdown* shop = editor::dropdown(row, "shop/Dropdown")) {
        // The options and the value are set while no handler is attached, so filling the choice
        // does not count as an edit. The handler added below turns option 3 back into id -1.
        shop->onValueChanged().removeAll();
        shop->setOptions({cinemaText(CinemaText::eventShop), cinemaText(CinemaText::eventTeammate),
                          cinemaText(CinemaText::eventTakeTeammate), cinemaText(CinemaText::eventNone)});
        shop->setValue(eventOption(f.m_eventId));
        shop->onValueChanged().add([owner, frameAt](int32_t option) {
            if (owner && owner->isEdit)
                if (CinemaFrame* fr = frameAt()) fr->m_eventId = option == kNoEventOption ? -1 : option;
        });
    }
    editor::onTap(row, "add", [owner, i] {
        EditCinemaView* v = owner.get();
        if (!v || !v->isEdit) return;
        // The new frame goes directly behind this row's frame, so "add" on row 0 creates frame 1.
        if (!v->m_tempCinema.addFrames(i + 1)) return;
        // Line rows are built one for each entry of the content, so a single empty line gives the
        // new message a row to type in.
        v->m_tempCinema.m_frames[static_cast<size_t>(i + 1)].m_talks[0].m_content = {""};
        v->refreshTaskList();
    });
    editor::onTap(row, "del", [owner, i] {
        EditCinemaView* v = owner.get();
        if (!v || !v->isEdit) return;
        // Every frame has its own row, so the number of rows stands for the number of frames here,
        // and the last one is kept.
        if (v->frameRows_.size() <= 1) {
            v->refuse(cinemaText(CinemaText::frameCountZero));
            return;
        }
        v->m_tempCinema.removeFrames(i);
        v->refreshTaskList();
    });
    editor::onTap(row, "go", [owner, i] {
        EditCinemaView* v = owner.get();
        if (!v || !v->isEdit) return;
        // Shows this row's frame without touching lastFranmeInde; only the "go" of a line sets up
        // a way back.
        v->curFrameIndex = i;
        v->refreshTaskList();
    });
}

void EditCinemaView::buildMessageItem(int32_t frame, int32_t msg) {
    TalkMsg* t = talkAt(frame, msg);
    GameObject* parent = m_taskPancel.get();
    // The speaker "zhujue" gets one template and everybody else the other, so a change between the
    // two needs a new item rather than a new text.
    auto tmpl = (t && t->m_name == "zhujue" ? m_taskItem : m_taskItem_right).get();
    if (!t || !tmpl || !parent) return;
    GameObject& item = *engine().instantiate(*tmpl, parent);
    item.setActive(true);
    item.setName("msg" + std::to_string(msg));
    messageItems_.emplace_back(&item);
    editor::setLabel(item, "frame", std::to_string(frame));
    editor::setLabel(item, "id", std::to_string(msg));
    // The item carries its own position, and "del" below reads it from here instead of from the
    // handler's captured values.
    if (auto* c = item.getComponent<tempClass>()) {
        c->frameIdx = frame;
        c->idx = msg;
    }
    Ref<EditCinemaView> owner(this);
    Ref<GameObject> self(&item);
    editor::onTap(item, "add", [owner, frame, msg] {
        EditCinemaView* v = owner.get();
        if (!v || !v->isEdit) return;
        CinemaFrame& f = v->m_tempCinema.m_frames[static_cast<size_t>(frame)];
        // The new message goes right behind this one: "add" on message 0 creates message 1. If
        // adding fails, the panel stays as it is.
        if (!f.addMsg(msg + 1)) return;
        f.m_talks[static_cast<size_t>(msg + 1)].m_content = {""};
        engine::log::info("{}{}", cinemaText(CinemaText::messageAdded), frame);
        v->refreshTaskList();
    });
    editor::onTap(item, "del", [owner, self] {
        EditCinemaView* v = owner.get();
        GameObject* it = self.get();
        if (!v || !it || !v->isEdit) return;
        const tempClass* c = it->getComponent<tempClass>();
        // The frame position read from the item is checked against the present list before it is
        // used as an index.
        if (!c || c->frameIdx < 0 || c->frameIdx >= static_cast<int32_t>(v->m_tempCinema.m_frames.size())) return;
        v->m_tempCinema.m_frames[static_cast<size_t>(c->frameIdx)].removeMsg(c->idx);
        v->refreshTaskList();
    });

    engine::ui::Dropdown* names = editor::dropdown(item, "name/Dropdown");
    engine::ui::Dropdown* icons = editor::dropdown(item, "icon/Dropdown");
    // Both choices are filled before their handlers are added further down, so showing the stored
    // speaker and portrait changes nothing. A stored name that is not among the options leaves the
    // choice without a selection.
    if (names) fillChoice(*names, m_currRoleName, t->m_name);
    if (icons) fillChoice(*icons, m_currRoleHand, t->m_icon);
    showPortrait(item, t->m_icon);
    Ref<engine::ui::Dropdown> iconRef(icons);
    if (names)
        names->onValueChanged().add([owner, self, iconRef, frame, msg](int32_t k) {
            EditCinemaView* v = owner.get();
            TalkMsg* m = v ? v->talkAt(frame, msg) : nullptr;
            // A position outside the speaker list, such as -1 for no selection, is ignored and the
            // stored name stays.
            if (!m || !v->isEdit || k < 0 || k >= static_cast<int32_t>(v->m_currRoleName.size())) return;
            // Must be read before the name is overwritten, since the test at the end compares the
            // old side with the new one.
            const bool wasPlayer = m->m_name == "zhujue";
            m->m_name = v->m_currRoleName[static_cast<size_t>(k)];
            // The speaker's own portrait, the one beside it in the speaker list.
            m->m_icon = k < static_cast<int32_t>(v->m_currRoleHand.size()) ? v->m_currRoleHand[static_cast<size_t>(k)]
                                                                           : std::string();
            if (GameObject* it = self.get()) showPortrait(*it, m->m_icon);
            // The portrait choice follows the new speaker, so that it agrees with the stored
            // portrait. If that portrait is not among its options, the selection is cleared.
            if (engine::ui::Dropdown* d = iconRef.get()) {
                if (auto option = optionOf(d->options(), m->m_icon))
                    d->setValue(*option);
                else
                    d->clearSelection();
            }
            // The player speaks on one side, everybody else on the other.
            if (wasPlayer != (m->m_name == "zhujue")) v->refreshTaskList();
        });
    if (icons)
        icons->onValueChanged().add([owner, self, frame, msg](int32_t k) {
            EditCinemaView* v = owner.get();
            TalkMsg* m = v ? v->talkAt(frame, msg) : nullptr;
            // The portrait can be changed on its own: the speaker's name stays, and the item
            // remains on its side.
            if (!m || !v->isEdit || k < 0 || k >= static_cast<int32_t>(v->m_currRoleHand.size())) return;
            m->m_icon = v->m_currRoleHand[static_cast<size_t>(k)];
            if (GameObject* it = self.get()) showPortrait(*it, m->m_icon);
        });

    buildLineRows(item, frame, msg);
    editor::onTap(item, "addSele", [owner, self, frame, msg] {
        EditCinemaView* v = owner.get();
        TalkMsg* m = v ? v->talkAt(frame, msg) : nullptr;
        if (!m || !v->isEdit || !self) return;
        // A spoken line becomes a choice of two lines that both need 0; every list keeps one entry a line.
        const size_t lines = m->m_content.size();
        m->m_content.emplace_back();
        resize(m->m_toFrameIdx, lines + 1);
        for (IntList* need : {&m->m_requestGoodReputation, &m->m_requestBadReputation}) resize(*need, lines + 1);
        v->buildLineRows(*self, frame, msg);
    });
    editor::onTap(item, "delSele", [owner, self, frame, msg] {
        EditCinemaView* v = owner.get();
        TalkMsg* m = v ? v->talkAt(frame, msg) : nullptr;
        // A message keeps at least one line, so with a single line this does nothing.
        if (!m || !v->isEdit || !self || m->m_content.size() < 2) return;
        const size_t lines = m->m_content.size() - 1;
        m->m_content.pop_back();
        resize(m->m_toFrameIdx, lines);
        // An empty need list stays empty, since resizing would pad it with zeros. A filled one
        // loses its last entry: {3, 5} becomes {3}.
        for (IntList* need : {&m->m_requestGoodReputation, &m->m_requestBadReputation})
            if (!need->empty()) resize(*need, lines);
        v->buildLineRows(*self, frame, msg);
    });
}

// Replaces the line rows of one item and leaves the rest of the panel alone. This is enough when
// lines are added or removed, because the positions of the frames and messages do not change.
void EditCinemaView::buildLineRows(GameObject& item, int32_t frame, int32_t msg) {
    GameObject* panel = item.find("Panel/Panel");
    auto tmpl = m_talkListItem.get();
    const TalkMsg* t = talkAt(frame, msg);
    if (!panel || !tmpl || !t) return;
    for (auto& child : panel->children()) editor::discard(*child);
    engine::ui::RectTransform& box = engine::ui::RectTransform::of(item);
    // The item's height follows its lines while its width stays: two lines give 46 + 2 * 28 = 102,
    // and three give 130.
    box.setSizeDelta({box.sizeDelta().x, kItemHead + kLineRow * static_cast<float>(t->m_content.size())});
    Ref<EditCinemaView> owner(this);
    for (size_t k = 0; k < t->m_content.size(); ++k) {
        GameObject& row = *engine().instantiate(*tmpl, panel);
        row.setActive(true);
        row.setName("line" + std::to_string(k));
        // Finds the message anew on each use. A result other than null also proves that the view
        // still exists, which is why the text handler below can use owner without a test of its
        // own.
        auto lineOf = [owner, frame, msg]() -> TalkMsg* { return owner ? owner->talkAt(frame, msg) : nullptr; };
        if (engine::ui::InputField* text = editor::field(row, "")) {
            text->setText(t->m_content[k]);
            Ref<engine::ui::InputField> self(text);
            text->onValueChanged().add([owner, lineOf, self, k](const std::string& value) {
                TalkMsg* m = lineOf();
                // The line may have been removed since the row was built, so its position is
                // checked before the write.
                if (!m || k >= m->m_content.size()) return;
                if (value.find('|') != std::string::npos) {
                    owner->refuse(cinemaText(CinemaText::lineHoldsSeparator));
                    // Puts the stored line back in the field, so that the field and the working
                    // copy agree again after a refusal.
                    if (auto* f = self.get()) f->setText(m->m_content[k]);
                    return;
                }
                m->m_content[k] = value;
            });
        }
        if (engine::ui::InputField* target = editor::field(row, "InputField")) {
            // A line without a target entry shows an empty field rather than 0, so the two cases
            // can be told apart.
            target->setText(k < t->m_toFrameIdx.size() ? std::to_string(t->m_toFrameIdx[k]) : std::string());
            cinema_edit::bindNumber(
                *this, *target, cinema_edit::EmptyText::zero,
                [lineOf, k](int32_t v) -> std::optional<CinemaText> {
                    if (TalkMsg* m = lineOf()) {
                        // The list grows just far enough to hold this line, with 0 for the entries
                        // between: an empty list with 5 entered on the third line becomes {0, 0,
                        // 5}.
                        if (m->m_toFrameIdx.size() <= k) resize(m->m_toFrameIdx, k + 1);
                        m->m_toFrameIdx[k] = v;
                    }
                    return std::nullopt;
                },
                [lineOf, k]() -> std::optional<int32_t> {
                    const TalkMsg* m = lineOf();
                    if (!m || k >= m->m_toFrameIdx.size()) return std::nullopt;
                    return m->m_toFrameIdx[k];
                });
        }
        struct Need {
            const char* path;
            IntList TalkMsg::*list;
        };
        // The two needs differ only in the input's path and the list they edit, so the member
        // pointer lets one body wire both.
        for (const Need& n : {Need{"bad/InputField", &TalkMsg::m_requestBadReputation},
                              Need{"good/InputField", &TalkMsg::m_requestGoodReputation}}) {
            engine::ui::InputField* input = editor::field(row, n.path);
            if (!input) continue;
            const IntList& list = t->*n.list;
            input->setText(k < list.size() ? std::to_string(list[k]) : std::string());
            // A spoken line has no needs: its fields store nothing until it is a choice.
            cinema_edit::bindNumber(
                *this, *input, cinema_edit::EmptyText::zero,
                [lineOf, k, field = n.list](int32_t v) -> std::optional<CinemaText> {
                    TalkMsg* m = lineOf();
                    // An empty list marks a spoken line. Writing here would turn it into a message
                    // with needs, so the number is dropped.
                    if (!m || (m->*field).empty()) return std::nullopt;
                    if ((m->*field).size() <= k) resize(m->*field, k + 1);
                    (m->*field)[k] = v;
                    return std::nullopt;
                },
                [lineOf, k, field = n.list]() -> std::optional<int32_t> {
                    const TalkMsg* m = lineOf();
                    // No value is given when the list has no entry for this line, which covers a
                    // spoken line as well, since its list is empty.
                    if (!m || k >= (m->*field).size()) return std::nullopt;
                    return (m->*field)[k];
                });
        }
        editor::onTap(row, "go", [owner, lineOf, k] {
            EditCinemaView* v = owner.get();
            const TalkMsg* m = lineOf();
            if (!v || !m) return;
            // The present frame is remembered before it is replaced. Only one step is kept: after
            // following lines from frame 0 to 3 and from 3 to 5, ReturnFranme leads back to 3 and
            // not on to 0.
            v->lastFranmeInde = v->curFrameIndex;
            // A line without a target entry leads to frame 0.
            v->curFrameIndex = k < m->m_toFrameIdx.size() ? m->m_toFrameIdx[k] : 0;
            v->refreshTaskList();
        });
    }
}
