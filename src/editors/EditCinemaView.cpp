// The cinema editor's list, working copy, speakers and export.
#include "editors/EditCinemaView.h"

#include <algorithm>

#include "data/CinemaXml.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "editors/EditCinemaEdit.h"
#include "editors/EditorWidgets.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/LayerTypes.h"

using engine::GameObject;
using engine::ui::Button;
using engine::ui::InputField;
using kro::Common::CinemaData;

// Ties field names to the members they fill. Members that exist only at run time, such as
// m_cinemaData, m_tempCinema and rows_, are left out. Speakers given through m_currRoleName and
// m_currRoleHand come before those that scanSpeakers adds.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<EditCinemaView>("EditCinemaView")
        .field("m_CinemaContent", &EditCinemaView::m_CinemaContent)
        .field("m_cell", &EditCinemaView::m_cell)
        .field("m_cinemaView", &EditCinemaView::m_cinemaView)
        .field("m_frameCell", &EditCinemaView::m_frameCell)
        .field("m_frameListContent", &EditCinemaView::m_frameListContent)
        .field("m_inputCinemaId", &EditCinemaView::m_inputCinemaId)
        .field("m_startFrame", &EditCinemaView::m_startFrame)
        .field("m_peopleNum", &EditCinemaView::m_peopleNum)
        .field("m_overTask", &EditCinemaView::m_overTask)
        .field("m_startTask", &EditCinemaView::m_startTask)
        .field("m_framePage", &EditCinemaView::m_framePage)
        .field("m_rep", &EditCinemaView::m_rep)
        .field("m_badrep", &EditCinemaView::m_badrep)
        .field("m_itemidx", &EditCinemaView::m_itemidx)
        .field("m_itemNum", &EditCinemaView::m_itemNum)
        .field("m_eventDrop", &EditCinemaView::m_eventDrop)
        .field("m_msgPage", &EditCinemaView::m_msgPage)
        .field("m_name", &EditCinemaView::m_name)
        .field("m_icon", &EditCinemaView::m_icon)
        .field("m_inputValues", &EditCinemaView::m_inputValues)
        .field("m_inputValueRow", &EditCinemaView::m_inputValueRow)
        .field("ju_id", &EditCinemaView::ju_id)
        .field("ju_frame", &EditCinemaView::ju_frame)
        .field("ju_num", &EditCinemaView::ju_num)
        .field("ju_CompletetaskId", &EditCinemaView::ju_CompletetaskId)
        .field("ju_receiveTaskId", &EditCinemaView::ju_receiveTaskId)
        .field("m_taskPancel", &EditCinemaView::m_taskPancel)
        .field("m_frameSetPancel", &EditCinemaView::m_frameSetPancel)
        .field("m_talkListItem", &EditCinemaView::m_talkListItem)
        .field("m_taskItem", &EditCinemaView::m_taskItem)
        .field("m_taskItem_right", &EditCinemaView::m_taskItem_right)
        .field("m_frameSetting", &EditCinemaView::m_frameSetting)
        .field("isEdit", &EditCinemaView::isEdit)
        .field("m_currRoleName", &EditCinemaView::m_currRoleName)
        .field("m_currRoleHand", &EditCinemaView::m_currRoleHand)
        .field("addImage", &EditCinemaView::addImage)
        .field("add_name", &EditCinemaView::add_name)
        .field("add_icon", &EditCinemaView::add_icon)
        .field("roleImage", &EditCinemaView::roleImage)
        .field("m_framePanelRoot", &EditCinemaView::m_framePanelRoot)
        .field("m_pageViewRoot", &EditCinemaView::m_pageViewRoot);
});

// Maps message names to methods. The name "updateList" is also passed to invoke by Close and
// keyDeleteCinema, so it has to change in all three places together.
EditCinemaView::EditCinemaView() {
    onMessage("updateList", [this] { updateList(); });
    onMessage("isSaves", [this] { isSaves(); });
    onMessage("Close", [this] { Close(); });
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("showAddRole", [this] { showAddRole(); });
    onMessage("AddRole", [this] { AddRole(); });
    onMessage("keyExport", [this] { keyExport(); });
    onMessage("ReturnFranme", [this] { ReturnFranme(); });
    onMessage("keyNextFrame", [this] { keyNextFrame(); });
    onMessage("keyBeforeFrame", [this] { keyBeforeFrame(); });
    onMessage("keyNextMsg", [this] { keyNextMsg(); });
    onMessage("keyBeforeMsg", [this] { keyBeforeMsg(); });
    onMessage("keyAddFrame", [this] { keyAddFrame(); });
    onMessage("keyAddMsg", [this] { keyAddMsg(); });
    onMessage("keyRemoveFrame", [this] { keyRemoveFrame(); });
    onMessage("keyRemoveMsg", [this] { keyRemoveMsg(); });
    onMessage("keyAddChoose", [this] { keyAddChoose(); });
    onMessage("keyExitDetail", [this] { keyExitDetail(); });
    onMessage("showFramePanel", [this] { showFramePanel(); });
    onMessage("showPageView", [this] { showPageView(); });
    // The present value is the fallback for a message value that cannot be taken as a bool.
    onMessage("setEdit", [this](const engine::Value& v) { isEdit = engine::valueAs<bool>(v, isEdit); });
}

// Sets the editor up in a fixed order: the table is read first, because scanSpeakers and
// updateList both work from it. A missing file counts as read whole, while a file that exists but
// cannot be read blocks the export.
void EditCinemaView::start() {
    BaseUI::start();
    const std::string path = kro::Global::isChinese() ? "xmlData/cinema" : "xmlData/cinema_en";
    auto& resources = engine().resources();
    // The file read is the file written: an editor in English never writes over the Chinese cinemas.
    file_ = resources.locate(path, {".xml"}).value_or(resources.root() / (path + ".xml"));
    m_cinemaData.clear();
    if (!engine::files::exists(file_)) {
        readWhole_ = true;  // nothing there yet: an export makes the file
        engine::log::info("{}: no cinema file yet; an export writes it", file_.string());
    } else if (auto text = engine::files::readText(file_)) {
        readWhole_ = kro::Common::CinemaXml::read(*text, path, m_cinemaData);
    } else {
        readWhole_ = false;
        engine::log::error("{}: the cinema file cannot be read", file_.string());
    }
    // The editor still opens after this refusal; keyExport tests the flag again before it writes.
    if (!readWhole_) refuse(cinemaText(CinemaText::notReadWhole));
    scanSpeakers();
    attachHeader();
    if (GameObject* o = m_cinemaView.get()) o->setActive(false);
    if (GameObject* o = addImage.get()) o->setActive(false);
    if (auto* f = ju_id.get()) f->setInteractable(false);  // an id never changes
    updateList();
}

// Gives the first cinema with the id. The pointer leads into m_cinemaData, so it must not be kept
// across an insert or erase there.
CinemaData* EditCinemaView::cinemaById(int32_t id) {
    auto it =
        std::find_if(m_cinemaData.begin(), m_cinemaData.end(), [id](const CinemaData& c) { return c.m_Idx == id; });
    return it == m_cinemaData.end() ? nullptr : &*it;
}

void EditCinemaView::refuse(const std::string& text) { editor::refuse(*this, text); }

void EditCinemaView::toast(const std::string& text) { editor::toast(*this, text); }

// Collects each speaker name once, in table order. The first portrait met wins: if a name appears
// with portrait A and later with portrait B, A is kept. A name already in the list is skipped.
void EditCinemaView::scanSpeakers() {
    for (const CinemaData& c : m_cinemaData)
        for (const auto& frame : c.m_frames)
            for (const auto& t : frame.m_talks)
                if (std::find(m_currRoleName.begin(), m_currRoleName.end(), t.m_name) == m_currRoleName.end()) {
                    m_currRoleName.push_back(t.m_name);
                    m_currRoleHand.push_back(t.m_icon);
                }
    m_currRoleHand.resize(m_currRoleName.size());  // a portrait, empty or not, for every speaker
}

// Attached once from start, before a cinema is opened. The handlers look up m_tempCinema when they
// run, so the same ones serve whichever cinema is opened later.
void EditCinemaView::attachHeader() {
    engine::Ref<EditCinemaView> owner(this);
    // The member pointer selects which number of the working copy a field edits, so one helper
    // serves all four fields. A field the template does not supply is skipped.
    auto header = [this, owner](InputField* f, int32_t CinemaData::*field, bool startFrame) {
        if (!f) return;
        cinema_edit::bindNumber(
            *this, *f, cinema_edit::EmptyText::refused,
            [owner, field, startFrame](int32_t v) -> std::optional<CinemaText> {
                EditCinemaView* view = owner.get();
                if (!view) return std::nullopt;
                // The start frame is an index into the frames of the working copy: with 3 frames,
                // 0 to 2 are accepted and -1 or 3 is refused. The other header fields take any
                // whole number.
                if (startFrame && (v < 0 || v >= static_cast<int32_t>(view->m_tempCinema.m_frames.size())))
                    return CinemaText::noSuchStartFrame;
                // Only the working copy changes here; the table gets the value in Close.
                view->m_tempCinema.*field = v;
                return std::nullopt;
            },
            [owner, field]() -> std::optional<int32_t> {
                if (EditCinemaView* view = owner.get()) return view->m_tempCinema.*field;
                return std::nullopt;
            });
    };
    header(ju_frame.get(), &CinemaData::m_startFrame, true);
    header(ju_num.get(), &CinemaData::m_talkPeopleNum, false);
    header(ju_CompletetaskId.get(), &CinemaData::m_compeletTarkIdx, false);
    header(ju_receiveTaskId.get(), &CinemaData::m_receiveTaskIdx, false);
    if (InputField* icon = add_icon.get())
        icon->onValueChanged().add([owner](const std::string& path) {
            // Each change of the portrait path reloads the preview in the add-speaker panel.
            if (EditCinemaView* v = owner.get())
                if (auto* img = v->roleImage.get()) img->setSprite(engine::Sprite::load(path));
        });
}

void EditCinemaView::fillHeader() {
    const auto set = [](InputField* f, int32_t v) {
        if (f) f->setText(std::to_string(v));
    };
    set(ju_id.get(), m_tempCinema.m_Idx);
    set(ju_frame.get(), m_tempCinema.m_startFrame);
    set(ju_num.get(), m_tempCinema.m_talkPeopleNum);
    set(ju_CompletetaskId.get(), m_tempCinema.m_compeletTarkIdx);
    set(ju_receiveTaskId.get(), m_tempCinema.m_receiveTaskIdx);
}

// Rows may already be gone, hence the null check. Clearing the list makes the next updateList
// build all rows afresh.
void EditCinemaView::removeRows() {
    for (auto& row : rows_)
        if (GameObject* o = row.get()) editor::discard(*o);
    rows_.clear();
}

// Brings the rows in line with the table, reusing those still alive. Names, labels and tap
// handlers are set again for each row on every call, because an insert or erase shifts the cinemas
// behind it to other rows.
void EditCinemaView::updateList() {
    GameObject* content = m_CinemaContent.get();
    if (!content) return;
    // One row for every cinema: rows missing are made, rows left over removed.
    std::erase_if(rows_, [](const engine::Ref<GameObject>& r) { return !r; });
    auto tmpl = m_cell.get();
    // Without a template no row can be made, so the loop must stop there instead of running
    // forever. The table may then have more cinemas than there are rows.
    while (tmpl && rows_.size() < m_cinemaData.size()) {
        GameObject* row = engine().instantiate(*tmpl, content);
        row->setActive(true);
        rows_.emplace_back(row);
    }
    // Afterwards there are no more rows than cinemas, which keeps the index k below valid for both
    // lists.
    while (rows_.size() > m_cinemaData.size()) {
        if (GameObject* o = rows_.back().get()) editor::discard(*o);
        rows_.pop_back();
    }
    engine::Ref<EditCinemaView> owner(this);
    for (size_t k = 0; k < rows_.size(); ++k) {
        GameObject& row = *rows_[k];
        const int32_t id = m_cinemaData[k].m_Idx;
        row.setName("cinema" + std::to_string(id));
        editor::setLabel(row, "id", std::to_string(id));
        editor::onTap(row, "Button", [owner, id] {
            if (EditCinemaView* v = owner.get()) {
                // Clears a keep-edits flag left from an earlier cinema, since Close reads the flag
                // but does not reset it.
                v->isSave = false;
                v->showDetail(id);
            }
        });
        // Adding and deleting go by position, opening goes by id. The position is that of the
        // moment of wiring and is right only until the table changes, after which updateList must
        // run again.
        const auto position = static_cast<int32_t>(k);
        editor::onTap(row, "Button2", [owner, position] {
            if (EditCinemaView* v = owner.get()) v->keyAddCinema(position);
        });
        editor::onTap(row, "Button3", [owner, position] {
            if (EditCinemaView* v = owner.get()) v->keyDeleteCinema(position);
        });
    }
}

void EditCinemaView::showDetail(int32_t idx) {
    showItem(idx, false);
    if (GameObject* o = m_cinemaView.get()) o->setActive(true);
}

// An unknown id returns before anything is changed, so the cinema open until then stays in the
// working copy.
void EditCinemaView::showItem(int32_t idx, bool) {
    const CinemaData* c = cinemaById(idx);
    if (!c) {
        engine::log::error("the cinema editor has no cinema {}", idx);
        return;
    }
    m_curIdx = currIndex = idx;
    m_curFrameidx = m_curMsgidx = curFrameIndex = 0;
    lastFranmeInde = kNoReturn;
    // The copy must come before fillHeader and showFramePanel, which both show the working copy.
    // The pointer c is not needed after this line.
    m_tempCinema = CinemaDataStruct(*c);
    fillHeader();
    showFramePanel();
    if (GameObject* o = m_cinemaView.get()) o->setActive(true);
}

// The new cinema goes straight into the table, so it stays there even when it is closed without
// keeping edits; isSave decides only about the changes made afterwards.
void EditCinemaView::keyAddCinema(int32_t k) {
    isSave = false;
    int32_t id = 0;
    // One above the highest id: ids 0, 3 and 7 give 8, an empty table gives 0. Gaps are not
    // filled.
    for (const CinemaData& c : m_cinemaData) id = std::max(id, c.m_Idx + 1);
    CinemaData c;
    c.m_Idx = id;
    c.m_compeletTarkIdx = c.m_receiveTaskIdx = -1;  // a new cinema completes and hands out no task
    // The next line relies on this call to create frame 0 with a first message; that message then
    // gets a single empty line.
    c.addFrames(0);
    c.m_frames[0].m_talks[0].m_content = {""};
    // Inserts behind row k. With 4 cinemas, k = 1 gives place 2, k = -1 or less gives the front,
    // and k = 9 is held to 4, the end.
    const size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(k, -1) + 1), 0, m_cinemaData.size());
    m_cinemaData.insert(m_cinemaData.begin() + static_cast<std::ptrdiff_t>(at), std::move(c));
    m_curIdx = id;
    // The list is rewired before the cinema opens, since the rows behind the insert now have other
    // positions.
    updateList();
    showItem(id);
}

// A position outside the table erases nothing, but the list is still rebuilt. The working copy is
// left alone, so Close has to cope with a cinema that was deleted while open.
void EditCinemaView::keyDeleteCinema(int32_t k) {
    if (k >= 0 && k < static_cast<int32_t>(m_cinemaData.size())) m_cinemaData.erase(m_cinemaData.begin() + k);
    // The old rows go at once, because their handlers hold positions the erase has shifted: after
    // deleting position 1 of 3, the last cinema moves from 2 to 1. The delayed updateList makes
    // new rows.
    removeRows();
    invoke("updateList", 0.5f);
}

void EditCinemaView::Close() {
    if (GameObject* o = m_cinemaView.get()) o->setActive(false);
    removeRows();
    if (isSave) {
        // Looks the cinema up by id, as its position may have changed since it was opened. Without
        // the flag the working copy is not written back, and the next showItem replaces it.
        if (CinemaData* c = cinemaById(currIndex))
            *c = m_tempCinema;
        else
            refuse(cinemaText(CinemaText::cinemaDeleted));
    }
    invoke("updateList", 0.5f);
}

// Reloads the game's table from the file, not from the editor's table, so changes that were not
// exported do not reach it.
void EditCinemaView::keyExit() {
    kro::Common::GameData::m_cinemaData.clear();
    kro::Common::GameLoader::ParserCinema(kro::Common::GameData::m_cinemaData);
    engine::log::info("keyExit");
    engine().destroy(&gameObject());
    engine().quit();
}

void EditCinemaView::showAddRole() {
    if (GameObject* panel = addImage.get()) panel->setActive(!panel->activeSelf());
}

// Both lists grow together, so a speaker and its portrait keep the same index. A missing input
// field adds an empty string, and names are not checked for duplicates here. The refresh is needed
// only while the frame panel is visible, since showFramePanel rebuilds it anyway.
void EditCinemaView::AddRole() {
    m_currRoleName.push_back(add_name ? add_name->text() : std::string());
    m_currRoleHand.push_back(add_icon ? add_icon->text() : std::string());
    // The speaker choices of the open cinema take the new speaker; its edits stay as they are.
    if (m_cinemaView && m_cinemaView->activeSelf() && m_framePanelRoot && m_framePanelRoot->activeSelf())
        refreshTaskList();
}

// Writes the table, not the working copy: edits of the open cinema are included only after Close
// has stored them. Returns true only when the file was saved; both refusals are reported to the
// author.
bool EditCinemaView::keyExport() {
    if (!readWhole_) {
        refuse(cinemaText(CinemaText::notReadWhole));
        return false;
    }
    std::string problem;
    // On failure, problem holds the reason and is appended to the refusal text.
    if (!kro::Common::CinemaXml::save(file_, m_cinemaData, problem)) {
        refuse(cinemaText(CinemaText::exportFailed) + problem);
        return false;
    }
    engine::log::info("{} cinemas exported to {}", m_cinemaData.size(), file_.string());
    toast(cinemaText(CinemaText::exported));
    return true;
}

// Hides the page view first so that only one surface is visible, then rebuilds the panel to show
// what was changed in the working copy meanwhile.
void EditCinemaView::showFramePanel() {
    if (GameObject* o = m_pageViewRoot.get()) o->setActive(false);
    if (GameObject* o = m_framePanelRoot.get()) o->setActive(true);
    refreshTaskList();
}

// The counterpart of showFramePanel; FlushFrame fills the page view once its root is active.
void EditCinemaView::showPageView() {
    if (GameObject* o = m_framePanelRoot.get()) o->setActive(false);
    if (GameObject* o = m_pageViewRoot.get()) o->setActive(true);
    FlushFrame();
}
