// The cinema editor: the authoring screen of the talk cinemas. It runs in an editor scene of its own
// ("Prefabs/view/EditCinemaView", opened by the program's --editor cinema; no part of the game opens it
// and it never stands on the view stack), on the content folder the program was given.
//
// At start-up it reads the cinema file of the current language (xmlData/cinema for Chinese, else
// xmlData/cinema_en) into a table of its own, in the file's order, and lists it. A cinema is opened into
// a working copy (m_tempCinema) and edited there in one of two surfaces of the detail view: the frame
// panel (EditCinemaViewPanel.cpp), whose fields write into the copy as they change, and the page view
// (EditCinemaViewPages.cpp), one frame and message at a time, whose form reaches the copy through the
// save check. Close writes the copy back into the table only when the keep-edits flag is set (isSaves);
// export writes the whole table into the file it was read from, through a temporary file, and never
// anything else. Leaving the editor reads the game's own cinema table again from the file.
//
// Ids are never renumbered: a new cinema takes the next free id (one above the highest), and deleting a
// cinema leaves the others' ids alone, since tasks, triggers and the game's code name cinemas by id.
// Inserting or removing a frame moves the jumps that point past it. A file that cannot be read whole is
// not edited: the list stays empty and export refuses, so a damaged file is never half written back.
//
// Every refusal is logged at error level and shown as a toast on the editor's canvas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CinemaData.h"
#include "editors/CinemaDataStruct.h"
#include "editors/EditCinemaTexts.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"

class EditCinemaView : public kro::UI::BaseUI {
public:
    static constexpr int32_t kNoReturn = -99;  // lastFranmeInde: no frame to return to

    // --- the cinema list and the working copy --------------------------------------------------------
    std::vector<kro::Common::CinemaData> m_cinemaData;  // the editor's table, in the file's order
    CinemaDataStruct m_tempCinema;
    int32_t m_curIdx = -1;  // id of the cinema last opened or added
    int32_t m_curFrameidx = 0, m_curMsgidx = 0;
    engine::Ref<engine::GameObject> m_CinemaContent;  // the list's rows
    engine::TemplateRef m_cell;                       // a row: text "id", buttons "Button", "Button2", "Button3"
    engine::Ref<engine::GameObject> m_cinemaView;     // the detail view

    // --- the page view (EditCinemaViewPages.cpp) -----------------------------------------------------
    engine::TemplateRef m_frameCell;  // a frame cell: a button with the text "frame_id" and the button "Button"
    engine::Ref<engine::GameObject> m_frameListContent;
    engine::Ref<engine::ui::InputField> m_inputCinemaId, m_startFrame, m_peopleNum, m_overTask, m_startTask;
    engine::Ref<engine::ui::Text> m_framePage;
    engine::Ref<engine::ui::InputField> m_rep, m_badrep, m_itemidx, m_itemNum;
    engine::Ref<engine::ui::Dropdown> m_eventDrop;  // option = event id + 1
    engine::Ref<engine::ui::Text> m_msgPage;
    engine::Ref<engine::ui::InputField> m_name, m_icon;
    engine::Ref<engine::GameObject> m_inputValues;  // the line rows; the first one is always there
    engine::TemplateRef m_inputValueRow;            // a line row, made for every row after the first
    engine::Ref<engine::ui::Button> m_curselected;
    std::vector<engine::Ref<engine::GameObject>> m_frameobjcells;

    // --- the detail view's header ------------------------------------------------------------------
    engine::Ref<engine::ui::InputField> ju_id, ju_frame, ju_num, ju_CompletetaskId, ju_receiveTaskId;

    // --- the frame panel (EditCinemaViewPanel.cpp) ---------------------------------------------------
    engine::Ref<engine::GameObject> m_taskPancel, m_frameSetPancel;
    engine::TemplateRef m_talkListItem, m_taskItem, m_taskItem_right, m_frameSetting;
    bool isEdit = true;  // off: the frame rows and message items ignore every tap and change

    int32_t currIndex = -1;  // id of the cinema open in the detail view
    int32_t curFrameIndex = 0, lastFranmeInde = kNoReturn;
    std::vector<std::string> m_currRoleName, m_currRoleHand;  // speakers and, at the same places, portraits
    engine::Ref<engine::GameObject> addImage;
    engine::Ref<engine::ui::InputField> add_name, add_icon;
    engine::Ref<engine::ui::Image> roleImage;
    bool isSave = false;

    // The two surfaces of the detail view, one shown at a time.
    engine::Ref<engine::GameObject> m_framePanelRoot, m_pageViewRoot;

    EditCinemaView();
    void start() override;

    // The file the table was read from and is exported to.
    const std::filesystem::path& cinemaFile() const { return file_; }
    // The cinema of the table with that id; null when there is none.
    kro::Common::CinemaData* cinemaById(int32_t id);

    // --- the cinema list and the working copy (EditCinemaView.cpp) ---------------------------------
    void updateList();
    void showDetail(int32_t idx);
    void showItem(int32_t idx, bool isC = false);
    void keyAddCinema(int32_t k);     // after the row of position k
    void keyDeleteCinema(int32_t k);  // the row of position k
    void isSaves() { isSave = true; }
    void Close();
    void keyExit();
    void showAddRole();
    void AddRole();
    bool keyExport();

    // --- the frame panel ----------------------------------------------------------------------------
    void refreshTaskList();
    void ReturnFranme();

    // --- the page view ------------------------------------------------------------------------------
    void FlushFrame();
    void keySelectedFrame(int32_t frame, engine::ui::Button* button);
    void FlushMsg(int32_t frame = -1);
    void keyNextFrame();
    void keyBeforeFrame();
    void keyNextMsg();
    void keyBeforeMsg();
    void keyAddFrame();
    void keyAddMsg();
    void keyRemoveFrame();
    void keyRemoveMsg();
    void keyAddChoose();
    void keyRemoveChoose(int32_t idx);
    void keyExitDetail();
    void initCinemaView(bool cinema, bool frame);
    bool save();

    // Shows the frame panel or the page view, built afresh from the working copy.
    void showFramePanel();
    void showPageView();

    // Logs the text at error level and shows it as a toast on the editor's canvas.
    void refuse(const std::string& text);
    void toast(const std::string& text);

private:
    // The header fields' change handlers, attached once.
    void attachHeader();
    void fillHeader();
    void removeRows();
    // Gathers the speakers of the table behind those the template gives.
    void scanSpeakers();

    // The frame panel's pieces.
    void buildFrameRow(int32_t i);
    void buildMessageItem(int32_t frame, int32_t msg);
    void buildLineRows(engine::GameObject& item, int32_t frame, int32_t msg);
    kro::Common::TalkMsg* talkAt(int32_t frame, int32_t msg);

    // The page view's pieces.
    engine::GameObject* lineRow(size_t k);
    size_t lineRowCount() const;
    void setLineRows(size_t count);
    void rewireLineRows();
    kro::Common::CinemaFrame* currentFrame();

    std::vector<engine::Ref<engine::GameObject>> rows_;  // the cinema list's rows, in the table's order
    // The frame panel's frame rows and message items, and the page view's line rows (the first one is
    // the template's own).
    std::vector<engine::Ref<engine::GameObject>> frameRows_, messageItems_, inputRows_;
    std::filesystem::path file_;
    bool readWhole_ = false;  // the file was read without an error (or is not there yet)
};
