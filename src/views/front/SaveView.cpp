/*
 * Runs the save-slot dialog over the folders in Global::mSavePath. flushView() inspects each
 * folder and binds its button to emptySlot() or usedSlot(), which pick the action by m_funtype.
 * Saving goes through saveTofile(); loading and new games go through startSlot(), which makes the
 * folder current before loadFromFile() builds the game. isLoading bars a second start and is
 * cleared only when the load fails or the close button is pressed.
 */
#include "views/front/SaveView.h"

#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/FileUtils.h"
#include "framework/LayerTypes.h"
#include "framework/SaveSlotFolders.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/SaveMessages.h"
#include "views/ViewHelpers.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<SaveView>("SaveView")
        .field("m_funtype", &SaveView::m_funtype)
        .field("m_buttons", &SaveView::m_buttons)
        .field("m_saveTip", &SaveView::m_saveTip);
});

using kro::Global;
using kro::UI::UIManager;

namespace {

void show(engine::GameObject& slot, const char* child, bool on) {
    if (auto* o = slot.find(child)) o->setActive(on);
}

using viewkit::setText;

// A save that is there, damaged or not, is only replaced once the player says so.
bool hasSave(int32_t slot) {
    // The index is not checked here. It comes from a slot button, and flushView() binds only slots
    // below mSavePath.size().
    return engine::files::exists(Global::mSavePath[static_cast<size_t>(slot)] + std::string(PlayerSaveFile::fileName));
}

// Empties a slot folder; anything but the three slot folders is refused.
bool emptySlotFolder(const std::string& folder) {
    if (!Global::isSaveSlotFolder(folder)) {
        engine::log::error("'{}' is not a save slot folder; it is not emptied", folder);
        return false;
    }
    kro::FileUtils::DeleteFilesInDir(folder);
    return true;
}

}  // namespace

SaveView::SaveView() {
    onMessage("keyNewGame", [this] { keyNewGame(); });
    onMessage("keyExitSaveTip", [this] { keyExitSaveTip(); });
    onMessage("keyExit", [this] { keyExit(); });
}

void SaveView::initView(std::shared_ptr<kro::UI::uiParam> param) {
    if (!param) return;
    // A parameter without the entry yields the present mode, so nothing changes. The range check
    // matters because the cast would accept any number: with mode 7, usedSlot() would match no
    // case and do nothing, while emptySlot() would start a new game.
    int32_t mode = param->GetObjectValue<int32_t>("m_funtype", m_funtype);
    if (mode >= functionType_save && mode <= functionType_newGame)
        m_funtype = static_cast<functionType>(mode);
    else
        engine::log::warn("save dialog: unknown mode {}; it stays in mode {}", mode, static_cast<int32_t>(m_funtype));
}

engine::GameObject* SaveView::slidingPanel() const {
    auto* tip = m_saveTip.get();
    return tip ? tip->parent() : nullptr;
}

void SaveView::start() {
    m_tweenTransform.reset(slidingPanel());  // the view base slides it in
    BaseUI::start();
    flushView();
}

std::string SaveView::dayText(int32_t day, bool onlyTime) {
    const char* head = kro::Common::CodeTexts::get(kro::Common::CodeText::surviveDays);
    return onlyTime ? std::string(head) + " 1" : head + std::to_string(day);
}

void SaveView::flushView() {
    // Takes the shorter list, so neither a template with too many buttons nor one with too few is
    // read past its end.
    const size_t slots = std::min(m_buttons.size(), Global::mSavePath.size());
    for (size_t i = 0; i < slots; ++i) {
        auto* button = m_buttons[i].get();
        if (!button) continue;
        engine::GameObject& slot = button->gameObject();
        const auto j = static_cast<int32_t>(i);
        const PlayerSaveFile::Slot save = PlayerSaveFile::inspect(Global::mSavePath[i]);
        const bool saved = save.state == PlayerSaveFile::Slot::State::saved;
        show(slot, "Text", !saved);
        show(slot, "headIcon", saved);
        show(slot, "GameTime", saved);
        show(slot, "lastTime", saved);
        // flushView() runs again after each save; without this, handlers would pile up and one
        // click would run several. It stands before the switch because the empty case leaves the
        // loop body early.
        button->onClick().removeAll();
        // The click handlers hold a Ref and check it, so a click after the view is gone does
        // nothing.
        engine::Ref<SaveView> owner(this);
        switch (save.state) {
            case PlayerSaveFile::Slot::State::empty:
                setText(slot, "Text", kro::Common::CodeTexts::get(kro::Common::CodeText::emptySlot));
                button->onClick().add([owner, j] {
                    if (auto* v = owner.get()) v->emptySlot(j);
                });
                // Skips the usedSlot() binding below, which the damaged and saved cases share;
                // otherwise the button would have both handlers.
                continue;
            case PlayerSaveFile::Slot::State::damaged:
                engine::log::warn("{}: the save is damaged", Global::mSavePath[i]);
                setText(slot, "Text", kro::Common::GameData::getMsgBykeyStr(SaveMessages::damagedSlot));
                break;
            case PlayerSaveFile::Slot::State::saved:
                setText(slot, "lastTime", save.header.time);
                setText(slot, "GameTime", dayText(save.header.day, save.header.onlyTime));
                break;
        }
        button->onClick().add([owner, j] {
            if (auto* v = owner.get()) v->usedSlot(j);
        });
    }
}

void SaveView::emptySlot(int32_t j) {
    if (m_funtype == functionType_save) {
        saveTofile(j);
        flushView();
        return;
    }
    // Loading an empty slot starts a new game in it.
    if (!isLoading) m_funtype = functionType_newGame;
    // Called even while a start is under way, so that startSlot() logs the refusal; the mode then
    // stays that of the running start.
    startSlot(j);
}

void SaveView::usedSlot(int32_t j) {
    switch (m_funtype) {
        case functionType_save:
            saveTofile(j);
            flushView();
            break;
        case functionType_load:
            // A damaged slot gets here too; if its save cannot be loaded, loadFromFile() logs it
            // and frees the dialog for another try.
            startSlot(j);
            break;
        case functionType_newGame:
            if (isLoading) {
                startSlot(j);  // refused with its log line
            } else if (hasSave(j)) {
                Global::mCurSavePath = Global::mSavePath[static_cast<size_t>(j)];
                // Remembers the slot while the prompt is open: keyNewGame() starts it,
                // keyExitSaveTip() only hides the prompt.
                currIndex = j;
                if (auto* tip = m_saveTip.get()) tip->setActive(true);
            } else {
                startSlot(j);  // the save went in the meantime: an empty slot
            }
            break;
    }
}

void SaveView::startSlot(int32_t j) {
    if (isLoading) {
        engine::log::error("正在加载");
        return;
    }
    if (j < 0 || static_cast<size_t>(j) >= Global::mSavePath.size()) return;
    const std::string& folder = Global::mSavePath[static_cast<size_t>(j)];
    // A new game starts in an empty folder, so no map state of an older game survives into it.
    if (m_funtype == functionType_newGame && !emptySlotFolder(folder)) return;
    // Set only after every check has passed and the folder is emptied, so a refused start leaves
    // the dialog usable.
    isLoading = true;
    Global::mCurSavePath = folder;
    loadFromFile();
}

bool SaveView::saveTofile(int32_t i) {
    if (i < 0 || static_cast<size_t>(i) >= Global::mSavePath.size()) return false;
    const std::string target = Global::mSavePath[static_cast<size_t>(i)];
    if (!Global::isSaveSlotFolder(target)) {
        engine::log::error("'{}' is not a save slot folder; nothing is saved", target);
        return false;
    }
    // The current slot already holds its own files, so only the player save is written and nothing
    // is copied.
    if (Global::mCurSavePath == target) return PlayerData::saveToFile();
    // Kept as a copy because the callback below overwrites mCurSavePath, and a failure has to put
    // the old value back.
    const std::string source = Global::mCurSavePath;
    std::string copied = source;
    if (!Global::isSaveSlotFolder(source)) {
        engine::log::warn("no current save slot ('{}'); only the player save goes into {}", source, target);
        copied.clear();
    }
    // The slot's new contents (the current slot's files and the new player save) replace its old ones
    // only once they are complete; until then both slots stay as they were.
    bool saveTried = false;
    // The callback makes the target current before saving. On success it stays so: a game played
    // in slot 0 and saved into slot 2 goes on in slot 2.
    const bool saved = kro::SaveSlotFolders::replace(target, copied, [&] {
        saveTried = true;
        Global::mCurSavePath = target;
        return PlayerData::saveToFile();
    });
    if (!saved) {
        Global::mCurSavePath = source;
        engine::log::error("the game could not be saved into {}; it stays in {}", target, source);
        // saveTried is still false only if replace() gave up before it called the callback, so the
        // message here covers just the failures that came before the player save was tried.
        if (auto* gc = GameControl::s_Instance(); gc && !saveTried) gc->showSaveMessage(SaveMessages::saveFailed);
    }
    return saved;
}

void SaveView::loadFromFile() {
    if (!PlayerData::loadFromFile()) {
        engine::log::error("the save of {} cannot be loaded; no game starts", Global::mCurSavePath);
        // Lets the player pick another slot. On success the flag stays set, so further slot clicks
        // are refused while the game starts.
        isLoading = false;
        return;
    }
    if (m_funtype == functionType_newGame) {
        UIManager::loadView(kro::UI::ui_view_view_startCinema, nullptr);
        return;
    }
    if (auto* gc = GameControl::s_Instance())
        gc->InitGame();
    else
        engine::log::error("no game controller; the loaded game cannot start");
}

void SaveView::keyNewGame() {
    // currIndex is -1 until a used slot has been chosen in new-game mode, so an answer without a
    // question is dropped.
    if (currIndex < 0 || static_cast<size_t>(currIndex) >= Global::mSavePath.size()) return;
    if (auto* tip = m_saveTip.get()) tip->setActive(false);
    startSlot(currIndex);  // empties the slot's folder first
}

void SaveView::keyExitSaveTip() {
    if (auto* tip = m_saveTip.get()) tip->setActive(false);
}

void SaveView::keyExit() {
    isLoading = false;
    kro::AudioManager::playAudio("au_Click");
    UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_save, false);
}
