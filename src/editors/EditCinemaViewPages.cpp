// The cinema editor's page view: the working copy's frames as cells, and one frame and one of its
// messages at a time in a form with a row per line. Moving on, adding and leaving first run the save
// check, which copies the form into the working copy and stops at the first missing or wrong input.
//
// The message fields always show message m_curMsgidx of the frame m_curFrameidx, which the check writes
// into: a tap on a frame cell makes its frame the current one (after the check), and a fill of the
// frame list selects the current frame's cell.
#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "editors/EditCinemaEdit.h"
#include "editors/EditCinemaView.h"
#include "editors/EditorWidgets.h"
#include "engine/scene/Engine.h"

using engine::GameObject;
using engine::Ref;
using kro::Common::CinemaFrame;
using kro::Common::IntList;
using kro::Common::TalkMsg;

namespace {

// The page view's event choice: option 0 is no event, option k the event of id k - 1.
std::vector<std::string> eventOptions() {
    // The page view's dropdown lists no event first, so an event id sits one place after its
    // number. Id -1 is option 0 and id 2 is option 3. FlushFrame adds 1 when it fills the choice
    // and save() takes 1 off, so the order here and those two steps must change together.
    return {cinemaText(CinemaText::eventNone), cinemaText(CinemaText::eventShop), cinemaText(CinemaText::eventTeammate),
            cinemaText(CinemaText::eventTakeTeammate)};
}

// Positions count from 0 and the label counts from 1: position 0 of 3 gives "1/3".
std::string page(size_t position, size_t count) { return fmt::format("{}/{}", position + 1, count); }

// A field that is not there is skipped here, and textOf reads it as empty text. The save check
// therefore treats a missing input like one left blank and refuses it.
void setText(engine::ui::InputField* f, std::string text) {
    if (f) f->setText(std::move(text));
}
std::string textOf(const engine::ui::InputField* f) { return f ? f->text() : std::string(); }

// The four inputs of a line row.
constexpr const char* kRowInputs[] = {"InputField", "goto/InputField", "repNeed/InputField", "badNeed/InputField"};

}  // namespace

// The pointer leads into the working copy's frame list, so it must be fetched again after frames
// are added or removed. It is null when the index lies outside the list, as it does for any index
// while there are no frames.
CinemaFrame* EditCinemaView::currentFrame() {
    auto& frames = m_tempCinema.m_frames;
    if (m_curFrameidx < 0 || m_curFrameidx >= static_cast<int32_t>(frames.size())) return nullptr;
    return &frames[static_cast<size_t>(m_curFrameidx)];
}

// --- line rows -----------------------------------------------------------------------------------------

size_t EditCinemaView::lineRowCount() const {
    // Counts the rows that still exist and, unlike lineRow, leaves the list as it is, which lets
    // it stay const.
    return static_cast<size_t>(std::count_if(inputRows_.begin(), inputRows_.end(), [](auto& r) { return bool(r); }));
}

// Besides returning row k, this puts the row list in order: an empty list takes up the first child
// of the container, and entries whose object is gone are dropped. Other methods call lineRow(0)
// only for that effect, before they trust the size or the positions in inputRows_. The result is
// null when k is past the end.
GameObject* EditCinemaView::lineRow(size_t k) {
    if (inputRows_.empty())
        if (GameObject* values = m_inputValues.get(); values && !values->children().empty())
            inputRows_.emplace_back(values->children().front().get());  // the template's own first row
    std::erase_if(inputRows_, [](auto& r) { return !r; });
    return k < inputRows_.size() ? inputRows_[k].get() : nullptr;
}

// Brings the form to exactly count rows by adding or discarding at the end, so the rows that stay
// keep their place. A count of 0 is raised to 1: a message without lines still shows one row to
// type in. With 3 rows and a count of 2, only the third is discarded.
void EditCinemaView::setLineRows(size_t count) {
    lineRow(0);
    count = std::max<size_t>(count, 1);  // the first row always stays
    auto tmpl = m_inputValueRow.get();
    // Without a template or a container no row can be made, so both belong to the condition. The
    // loop then ends with fewer rows than asked for instead of running on.
    while (tmpl && m_inputValues && inputRows_.size() < count) {
        GameObject* row = engine().instantiate(*tmpl, m_inputValues.get());
        row->setActive(true);
        inputRows_.emplace_back(row);
    }
    while (inputRows_.size() > count) {
        if (GameObject* o = inputRows_.back().get()) editor::discard(*o);
        inputRows_.pop_back();
    }
    // New rows have no name and no "remove" tap until this call, so it has to come after both
    // loops.
    rewireLineRows();
}

// Each "remove" tap carries the position its row had when it was wired. A change to the list
// shifts the later rows, so this must run after every insertion or removal; otherwise a tap would
// remove a neighbour of the row it belongs to.
void EditCinemaView::rewireLineRows() {
    Ref<EditCinemaView> owner(this);
    for (size_t k = 0; k < inputRows_.size(); ++k) {
        GameObject* row = inputRows_[k].get();
        if (!row) continue;
        row->setName("row" + std::to_string(k));
        editor::onTap(*row, "remove", [owner, k] {
            if (EditCinemaView* v = owner.get()) v->keyRemoveChoose(static_cast<int32_t>(k));
        });
    }
}

// The new line starts as a copy of the first row's four inputs and goes to the end. Only the form
// changes here: the message in the working copy gets the line when save() next succeeds.
void EditCinemaView::keyAddChoose() {
    GameObject* first = lineRow(0);
    auto tmpl = m_inputValueRow.get();
    if (!first || !tmpl || !m_inputValues) return;
    GameObject* row = engine().instantiate(*tmpl, m_inputValues.get());
    row->setActive(true);
    for (const char* input : kRowInputs) setText(editor::field(*row, input), textOf(editor::field(*first, input)));
    inputRows_.emplace_back(row);
    rewireLineRows();
}

void EditCinemaView::keyRemoveChoose(int32_t idx) {
    // Drops rows whose object is gone first, so that the test for the last row counts only rows
    // that exist.
    lineRow(0);
    if (inputRows_.size() < 2) {
        refuse(cinemaText(CinemaText::keepOneLine));
        return;
    }
    if (idx < 0 || idx >= static_cast<int32_t>(inputRows_.size())) return;
    // The object is discarded before its entry is erased, since the entry is what leads to it.
    // Removing row 1 of 0, 1, 2 moves the old row 2 to position 1, and the rewiring below gives it
    // that number.
    if (GameObject* o = inputRows_[static_cast<size_t>(idx)].get()) editor::discard(*o);
    inputRows_.erase(inputRows_.begin() + idx);
    rewireLineRows();
}

// --- the frame list and the form ----------------------------------------------------------------------

void EditCinemaView::FlushFrame() {
    for (auto& cell : m_frameobjcells)
        if (GameObject* o = cell.get()) editor::discard(*o);
    m_frameobjcells.clear();
    m_curselected.reset();
    auto& frames = m_tempCinema.m_frames;
    // A removal can leave the index past the end: index 2 with two frames left becomes 1. With no
    // frames there is no valid range to clamp to, so the index stays and currentFrame() returns
    // null.
    if (!frames.empty()) m_curFrameidx = std::clamp<int32_t>(m_curFrameidx, 0, static_cast<int32_t>(frames.size()) - 1);
    Ref<EditCinemaView> owner(this);
    auto tmpl = m_frameCell.get();
    engine::ui::Button* current = nullptr;
    for (size_t i = 0; tmpl && m_frameListContent && i < frames.size(); ++i) {
        GameObject& cell = *engine().instantiate(*tmpl, m_frameListContent.get());
        cell.setActive(true);
        cell.setName("frame" + std::to_string(i));
        m_frameobjcells.emplace_back(&cell);
        editor::setLabel(cell, "frame_id", std::to_string(frames[i].m_Id));
        auto* button = cell.getComponent<engine::ui::Button>();
        // The tap handler holds the button, like the view, through a Ref, because both may be gone
        // by the time it runs.
        Ref<engine::ui::Button> buttonRef(button);
        const auto position = static_cast<int32_t>(i);
        editor::onTap(cell, "", [owner, position, buttonRef] {
            if (EditCinemaView* v = owner.get()) v->keySelectedFrame(position, buttonRef.get());
        });
        editor::onTap(cell, "Button", [owner, position] {
            EditCinemaView* v = owner.get();
            if (!v) return;
            // The last frame cannot be removed, so the form always has a frame to fall back on
            // after a removal from a cell.
            if (v->m_tempCinema.m_frames.size() <= 1) {
                v->refuse(cinemaText(CinemaText::keepOneFrame));
                return;
            }
            v->m_curselected.reset();
            // With frame 3 shown, removing frame 1 makes the shown one frame 2, hence the step
            // down below. Removing the shown frame itself keeps the index, which then names the
            // frame that followed, or the new last one once FlushFrame has clamped it.
            v->m_tempCinema.removeFrames(position);
            if (position < v->m_curFrameidx) --v->m_curFrameidx;  // the frame shown stays the one shown
            v->m_curMsgidx = 0;
            v->FlushFrame();
        });
        if (position == m_curFrameidx) current = button;
    }
    if (m_framePage)
        m_framePage->setText(frames.empty() ? "0/0" : page(static_cast<size_t>(m_curFrameidx), frames.size()));
    if (const CinemaFrame* f = currentFrame()) {
        setText(m_rep.get(), std::to_string(f->m_Goodreputation));
        setText(m_badrep.get(), std::to_string(f->m_Badreputation));
        setText(m_itemidx.get(), std::to_string(f->m_removeItemIdx));
        setText(m_itemNum.get(), std::to_string(f->m_removeItemNum));
        if (auto* d = m_eventDrop.get()) {
            d->setOptions(eventOptions());
            // An id outside -1 to 2 is pulled to the nearest option, so the dropdown is never
            // given a position it lacks: -1 gives 0, 1 gives 2, and 7 gives 3.
            d->setValue(std::clamp(f->m_eventId + 1, 0, 3));
        }
    }
    // The current frame's cell is selected, and the form shows its first message.
    if (current) current->setInteractable(false);
    m_curselected.reset(current);
    m_curMsgidx = 0;
    FlushMsg(m_curFrameidx);
}

// A tap on the current frame only returns the form to its first message, filled again from the
// working copy without the save check. A tap on another frame stores the form first and stays
// where it is when the check refuses.
void EditCinemaView::keySelectedFrame(int32_t frame, engine::ui::Button* button) {
    if (frame == m_curFrameidx) {
        // The old button is enabled before the new one is disabled. When both are the same button,
        // the other order would leave the current cell enabled.
        if (auto* before = m_curselected.get()) before->setInteractable(true);
        if (button) button->setInteractable(false);
        m_curselected.reset(button);
        m_curMsgidx = 0;
        FlushMsg(frame);
        return;
    }
    // Another frame becomes the current one, once the form of this one is stored.
    if (!save()) return;
    m_curFrameidx = frame;
    m_curMsgidx = 0;
    // The cells are built anew here, so the button passed in is not used on this path; FlushFrame
    // selects the new cell by its index.
    FlushFrame();
}

// Fills the message fields from message m_curMsgidx of the frame, where a negative frame stands
// for the current one. If there is no such message, the page reads "0/0" and the form keeps a
// single blank row.
void EditCinemaView::FlushMsg(int32_t frame) {
    if (frame < 0) frame = m_curFrameidx;
    const auto& frames = m_tempCinema.m_frames;
    const CinemaFrame* f = frame < static_cast<int32_t>(frames.size()) ? &frames[static_cast<size_t>(frame)] : nullptr;
    const TalkMsg* t = f ? talkAt(frame, m_curMsgidx) : nullptr;
    if (!t) {
        if (m_msgPage) m_msgPage->setText("0/0");
        setText(m_name.get(), "");
        setText(m_icon.get(), "");
        setLineRows(1);
        for (const char* input : kRowInputs) setText(editor::field(*lineRow(0), input), "");
        return;
    }
    if (m_msgPage) m_msgPage->setText(page(static_cast<size_t>(m_curMsgidx), f->m_talks.size()));
    setText(m_name.get(), t->m_name);
    setText(m_icon.get(), t->m_icon);
    setLineRows(t->m_content.size());
    for (size_t k = 0; k < inputRows_.size(); ++k) {
        GameObject& row = *inputRows_[k];
        // A list may be shorter than the lines. A missing target is shown as the frame itself, so
        // on frame 2 with targets {4} the second row shows "2". Missing needs stay blank, which is
        // the normal case for a message of one line.
        const auto value = [](const IntList& list, size_t i, std::string none) {
            return i < list.size() ? std::to_string(list[i]) : none;
        };
        // The row count can exceed the line count by one, since a message without lines still has
        // its first row; that row gets empty text.
        setText(editor::field(row, "InputField"), k < t->m_content.size() ? t->m_content[k] : std::string());
        setText(editor::field(row, "goto/InputField"), value(t->m_toFrameIdx, k, std::to_string(frame)));
        setText(editor::field(row, "repNeed/InputField"), value(t->m_requestGoodReputation, k, ""));
        setText(editor::field(row, "badNeed/InputField"), value(t->m_requestBadReputation, k, ""));
    }
}

// --- paging, adding and removing ------------------------------------------------------------------------

void EditCinemaView::keyNextFrame() {
    // The bound is tested before save(), so a tap on the last frame neither runs the check nor
    // shows a refusal. The index moves only after the check, because save() writes into the frame
    // the index names.
    if (m_curFrameidx >= static_cast<int32_t>(m_tempCinema.m_frames.size()) - 1 || !save()) return;
    ++m_curFrameidx;
    m_curMsgidx = 0;
    FlushFrame();
}

void EditCinemaView::keyBeforeFrame() {
    if (m_curFrameidx <= 0 || !save()) return;
    --m_curFrameidx;
    m_curMsgidx = 0;
    FlushFrame();
}

void EditCinemaView::keyNextMsg() {
    const CinemaFrame* f = currentFrame();
    if (!f || m_curMsgidx >= static_cast<int32_t>(f->m_talks.size()) - 1 || !save()) return;
    ++m_curMsgidx;
    FlushMsg(m_curFrameidx);
}

void EditCinemaView::keyBeforeMsg() {
    if (m_curMsgidx <= 0 || !save()) return;
    --m_curMsgidx;
    FlushMsg(m_curFrameidx);
}

void EditCinemaView::keyAddFrame() {
    // The form still belongs to the old frame here, so it is stored before the index moves on. The
    // new frame goes right behind the current one: from frame 1 it becomes frame 2. If adding
    // fails, the index is set back.
    if (!save()) return;
    ++m_curFrameidx;
    if (!m_tempCinema.addFrames(m_curFrameidx)) {
        --m_curFrameidx;
        return;
    }
    m_curMsgidx = 0;
    // The cells follow the frames, so that each still names the frame it selects.
    const int32_t shown = m_curFrameidx;
    FlushFrame();
    m_curFrameidx = shown;
    // FlushFrame has just filled the form with the new frame's stored values. Blanking must follow
    // it, and it makes the user enter every value, since save() refuses empty inputs.
    initCinemaView(false, true);
}

void EditCinemaView::keyAddMsg() {
    if (!save()) return;
    CinemaFrame* f = currentFrame();
    if (!f) return;
    // The new message goes behind the current one, but no further than the end. In a frame without
    // messages the index is 0, and the limit keeps it at 0 rather than 1.
    m_curMsgidx = std::min<int32_t>(m_curMsgidx + 1, static_cast<int32_t>(f->m_talks.size()));
    f->addMsg(m_curMsgidx);
    // The frame is unchanged, so its own fields keep their values and only the message fields are
    // blanked.
    initCinemaView(false, false);
}

void EditCinemaView::keyRemoveFrame() {
    if (m_tempCinema.m_frames.size() <= 1) {
        refuse(cinemaText(CinemaText::keepOneFrame));
        return;
    }
    m_tempCinema.removeFrames(m_curFrameidx);
    // Unlike the removal from a cell, this one goes back to the first frame and its first message.
    m_curFrameidx = m_curMsgidx = 0;
    FlushFrame();
}

void EditCinemaView::keyRemoveMsg() {
    CinemaFrame* f = currentFrame();
    if (!f || f->m_talks.size() <= 1) {
        refuse(cinemaText(CinemaText::keepOneMessage));
        return;
    }
    f->removeMsg(m_curMsgidx);
    m_curMsgidx = 0;
    FlushMsg(m_curFrameidx);
}

void EditCinemaView::keyExitDetail() {
    // The view stays open when the check refuses, so the user can correct the input. The list is
    // updated only after the working copy has taken the form.
    if (!save()) return;
    if (GameObject* o = m_cinemaView.get()) o->setActive(false);
    updateList();
}

void EditCinemaView::initCinemaView(bool, bool frame) {
    const CinemaFrame* f = currentFrame();
    if (m_msgPage) m_msgPage->setText(page(static_cast<size_t>(m_curMsgidx), f ? f->m_talks.size() : 0));
    setText(m_name.get(), "");
    setText(m_icon.get(), "");
    setLineRows(1);
    for (const char* input : kRowInputs) setText(editor::field(*lineRow(0), input), "");
    // Everything above concerns the message alone; the page number, values and event of the frame
    // are reset only when a new frame was added.
    if (!frame) return;
    if (m_framePage) m_framePage->setText(page(static_cast<size_t>(m_curFrameidx), m_tempCinema.m_frames.size()));
    for (auto* input : {m_rep.get(), m_badrep.get(), m_itemidx.get(), m_itemNum.get()}) setText(input, "");
    if (auto* d = m_eventDrop.get()) d->setValue(0);  // a new frame sends no event
}

// --- the save check --------------------------------------------------------------------------------------

bool EditCinemaView::save() {
    // A number of the form, or the refusal: empty (the step's own message) or no whole number.
    const auto read = [this](const engine::ui::InputField* input, CinemaText empty) -> std::optional<int32_t> {
        // The text is tested for emptiness before it is parsed, so a blank field gets the message
        // for its own step and only other text is reported as no whole number.
        const std::string text = textOf(input);
        if (text.empty()) {
            refuse(cinemaText(empty));
            return std::nullopt;
        }
        auto n = editor::number(text);
        if (!n) refuse(cinemaText(CinemaText::notInteger) + "\"" + text + "\"");
        return n;
    };
    const auto frames = static_cast<int32_t>(m_tempCinema.m_frames.size());

    // Text that is no number and an id that names no cinema get the same refusal.
    const std::optional<int32_t> id = editor::number(textOf(m_inputCinemaId.get()));
    if (!id || !cinemaById(*id)) {
        refuse(cinemaText(CinemaText::noSuchCinema));
        return false;
    }
    const auto start = read(m_startFrame.get(), CinemaText::enterStartFrame);
    if (!start) return false;
    // Frame positions count from 0: with 3 frames, 0 to 2 pass and 3 is refused.
    if (*start < 0 || *start >= frames) {
        refuse(cinemaText(CinemaText::noSuchStartFrame));
        return false;
    }
    m_tempCinema.m_startFrame = *start;
    struct Step {
        engine::ui::InputField* input;
        CinemaText empty;
        int32_t* into;
    };
    // The steps below hold addresses of this frame's fields, so the frame must exist before they
    // are built.
    CinemaFrame* f = currentFrame();
    if (!f) return false;
    // The order of the steps is the order in which refusals appear. Each number is stored as soon
    // as it passes, so a refusal at the fourth step leaves the first three already in the working
    // copy.
    for (const Step& s : {Step{m_peopleNum.get(), CinemaText::enterPeopleNum, &m_tempCinema.m_talkPeopleNum},
                          Step{m_overTask.get(), CinemaText::enterCompletedTask, &m_tempCinema.m_compeletTarkIdx},
                          Step{m_startTask.get(), CinemaText::enterReceivedTask, &m_tempCinema.m_receiveTaskIdx},
                          Step{m_rep.get(), CinemaText::enterReputation, &f->m_Goodreputation},
                          Step{m_badrep.get(), CinemaText::enterBadReputation, &f->m_Badreputation},
                          Step{m_itemidx.get(), CinemaText::enterItemIdx, &f->m_removeItemIdx},
                          Step{m_itemNum.get(), CinemaText::enterItemNum, &f->m_removeItemNum}}) {
        const auto n = read(s.input, s.empty);
        if (!n) return false;
        *s.into = *n;
    }
    if (auto* d = m_eventDrop.get()) f->m_eventId = d->value() - 1;

    TalkMsg* t = talkAt(m_curFrameidx, m_curMsgidx);
    if (!t) return true;  // a frame without messages: nothing more to store
    for (auto [input, empty, into] : {std::tuple{m_icon.get(), CinemaText::enterIcon, &t->m_icon},
                                      std::tuple{m_name.get(), CinemaText::enterName, &t->m_name}}) {
        if (textOf(input).empty()) {
            refuse(cinemaText(empty));
            return false;
        }
        *into = textOf(input);
    }
    // The lines are stored together once every row has passed, so a refused row loses no line.
    lineRow(0);
    const size_t rows = inputRows_.size();
    std::vector<std::string> lines(rows);
    IntList targets, good, bad;
    for (size_t k = 0; k < rows; ++k) {
        GameObject& row = *inputRows_[k];
        lines[k] = textOf(editor::field(row, "InputField"));
        if (lines[k].empty()) {
            refuse(cinemaText(CinemaText::enterLine));
            return false;
        }
        // The character '|' is the separator, so a line that contains it cannot be accepted as one
        // line.
        if (lines[k].find('|') != std::string::npos) {
            refuse(cinemaText(CinemaText::lineHoldsSeparator));
            return false;
        }
        const auto to = read(editor::field(row, "goto/InputField"), CinemaText::enterTarget);
        if (!to) return false;
        if (*to < 0 || *to > frames - 1) {
            refuse(cinemaText(CinemaText::noSuchTarget));
            return false;
        }
        targets.push_back(*to);
        // A single line is spoken outright and has no needs, so its need inputs are not read. Both
        // lists then stay empty, and storing them below clears needs left from when the message
        // was a choice.
        if (rows < 2) continue;
        const auto g = read(editor::field(row, "repNeed/InputField"), CinemaText::enterGoodNeed);
        if (!g) return false;
        const auto b = read(editor::field(row, "badNeed/InputField"), CinemaText::enterBadNeed);
        if (!b) return false;
        good.push_back(*g);
        bad.push_back(*b);
    }
    // From here nothing can refuse any more. The message ends with one target for each line, and
    // with need lists that are either empty or also hold one entry for each line.
    t->m_content = std::move(lines);
    t->m_toFrameIdx = targets;
    t->m_requestGoodReputation = good;
    t->m_requestBadReputation = bad;
    return true;
}
