// The talk dialog: plays one talk cinema (GameData::m_cinemaData) as a chat. Messages come one under the
// other in a scrolling list beside the speakers' portraits, a tap on the panel goes on, and a message of
// several lines offers choices that lead to other frames. Entering a frame moves the good and the bad
// reputation (a change label grows over 1.2 s and 0.8 s, and the counters follow when it is done) and
// tells the opener's listeners; showing a message may complete a task or hand out a side task. The
// cinema ends after the last message of a frame that points to itself: the dialog closes, the end
// listeners are told, and a few cinemas go on into a lesson or a cinematic (0, 13, 146, 196, 199).
//
// A dialog of the view stack (kind ui_view_dialg_talkView, template "Prefabs/view/talkView"), opened
// through TalkCinemaDialog::open, which sets its cinema and gate checker before its first frame and
// makes a cinema asked for while another is shown wait for it. Each dialog keeps the id of its own cinema;
// CinemaIdx is the one shown, -1 when none. The move stick is off while a talk dialog is open.
//
// Choices are gated through the checker (ICheckFrame). A message whose every choice is closed does not
// hold the player: the panel stays tappable and a tap passes the message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/BaseUI.h"
#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"
#include "story/TalkCinemaDialog.h"

namespace engine::ui {
class Canvas;
class Image;
class Text;
}  // namespace engine::ui
namespace kro::UI {
class CustomScrollRect;
}
namespace kro::Common {
class CinemaData;
class CinemaFrame;
class TalkMsg;
}  // namespace kro::Common
class ICheckFrame;

class CinemaView : public kro::UI::BaseUI, public TalkCinemaDialog {
public:
    using CinameCallback = kro::Delegate<int32_t>;
    using FrameCallback = kro::Delegate<int32_t, int32_t>;
    using TalkCallback = kro::Delegate<int32_t, int32_t, int32_t>;
    using CinameEventback = kro::Delegate<int32_t, int32_t>;

    static constexpr float kGoodLabelSeconds = 1.2f;
    static constexpr float kBadLabelSeconds = 0.8f;
    static constexpr float kSnapSeconds = 0.1f;
    static constexpr float kChoiceStep = 34;  // a choice cell's growth for each button after the first
    static constexpr float kCoastSpeed = 20;  // a coasting list at most this fast snaps
    static constexpr float kLessonStepSeconds = 2.5f;

    engine::Ref<engine::ui::Image> m_bsxRole;      // the player's portrait
    engine::Ref<engine::ui::Image> m_bxsNpc;       // the partner's portrait
    engine::TemplateRef m_msgCellRole;             // a line of the player's: "rolemsg", child "Image" with "Text"
    engine::TemplateRef m_msgCellNpc;              // a line of the partner's: "npcmsg", the same children
    engine::TemplateRef m_chooseCell;              // choices: child "Chooses" with one button ("idx", "Text")
    engine::Ref<engine::GameObject> m_msgContent;  // the list's content; its parent is the viewport
    engine::Ref<engine::ui::Text> m_goodNum, m_badNum;
    engine::Ref<engine::GameObject> m_goodGm, m_badGm;         // the reputation gauges
    engine::Ref<engine::GameObject> m_teachTarA, m_teachTarB;  // what the reputation lesson points at
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::Text> m_addGood, m_addBad;  // the change labels

    int32_t m_curFrameIdx = -1;
    int32_t m_curMsgIdx = -1;
    CinameCallback m_cinemaCallback;
    FrameCallback m_frameCallback;
    TalkCallback m_talkCallback;
    CinameEventback m_cinemaEventCallback;
    engine::Ref<engine::GameObject> mTeachPanel;
    engine::Ref<kro::UI::CustomScrollRect> m_scrollRect;
    bool m_recodeSpd = false;  // a drag has ended and the list still coasts
    bool isRecetPos = false;   // the partner portrait's one offset is done

    CinemaView();

    // The cinema shown, -1 when none.
    static int32_t CinemaIdx() { return m_cinemaIdx; }
    // From the first frame of a talk dialog until it is destroyed.
    static bool isActive() { return m_isActive; }
    // The cinema of this dialog.
    int32_t cinemaId() const { return m_shownIdx; }

    void addCinemaEndCallback(kro::Callback<int32_t> listener) override;
    void addFrameChooseCallback(kro::Callback<int32_t, int32_t> listener) override;
    void addTalkCallback(kro::Callback<int32_t, int32_t, int32_t> listener) override;
    void addFrameEventCallBack(kro::Callback<int32_t, int32_t> listener) override;

    // The tap on the panel: the next message, or the frame the message leads to.
    void keyPanel();
    // The list's scroll position changed (normalised, 0 at the bottom).
    void OnValueChanged(engine::Vec2 position);

    // A speech cell's size for its line (the width counts 12 for every UTF-16 unit below 128 and 20 for
    // any other, from 20): the bubble's width and height, and whether the text is centred (a line
    // narrower than 380).
    struct CellSize {
        float bubbleWidth = 0;
        float height = 0;
        bool centred = false;
    };
    static CellSize cellSizeOf(std::string_view line);

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    void initView(std::shared_ptr<kro::UI::uiParam> param) override;
    engine::Routine initViewFinish() override;

private:
    friend class TalkCinemaDialog;

    // Makes the dialog for the cinema (null when the view stack gives none) and shows it.
    static CinemaView* make(int32_t cinemaIdx, ICheckFrame* checker);
    // Opens the cinema that waits longest, once none is shown.
    static void openWaiting();
    void setCheckFrame(ICheckFrame* checker);

    const kro::Common::CinemaData* cinema() const;
    const kro::Common::CinemaFrame* frame() const;
    void nextFrame(int32_t frameIdx);
    void nextTalk();
    void chooseFrame(int32_t choice);
    void CinemaComplete();
    // The way on from the current frame to a frame: the next message when it is the same frame.
    void goTo(int32_t frameIdx);

    void showChangeLabel(engine::ui::Text* label, int32_t change, float seconds);
    void refreshCounters();
    void showSpeech(const kro::Common::TalkMsg& msg, int32_t people, bool wasEmpty);
    void showChoices(const kro::Common::TalkMsg& msg, bool wasEmpty);
    bool choiceOpen(const kro::Common::TalkMsg& msg, int32_t choice) const;
    bool reputationContent() const;
    void setPanelTappable(bool on);
    // Appends a cell made from the template, of that height (0 keeps the template's); the list grows by it
    // unless it was empty.
    engine::GameObject* addCell(const engine::TemplateRef& cell, bool wasEmpty, float height);
    void suitCell(engine::GameObject& cell, const std::string& line);
    // A copy of the choice cell's first button, for another choice.
    engine::GameObject* copyFirstButton(engine::GameObject& holder);
    static void setCellLit(engine::GameObject& cell, bool lit);
    static bool isSpeechCell(const engine::GameObject& cell);

    // The list's snap after a drag: the cell whose lower edge is nearest the viewport's moves onto it.
    void onDragStart(engine::Vec2 at);
    void onDragEnd(engine::Vec2 at);
    void OnScrollEnd();
    // How far the content moves so that the cell's lower edge meets the viewport's, as far as the list
    // lets it (the content keeps covering the viewport).
    float toBottomOf(engine::GameObject& cell) const;
    // A new message comes into view at the list's bottom (the list from its top while it is short).
    void showNewest();
    float canvasY(float screenY) const;

    // The reputation lesson: two pointers 2.5 s apart, then the lesson is done.
    void teachCollect();
    void updateTeachClip();
    void extiTeach();

    static inline int32_t m_cinemaIdx = -1;
    static inline const kro::ProcessStatic<int32_t> s_cinemaIdxAtStart{m_cinemaIdx};
    static inline bool m_isActive = false;
    static inline const kro::ProcessStatic<bool> s_isActiveAtStart{m_isActive};
    static inline int32_t s_open = 0;  // talk dialogs enabled now: the move stick waits for the last
    static inline const kro::ProcessStatic<int32_t> s_openAtStart{s_open};

    int32_t m_shownIdx = -1;  // this dialog's cinema
    ICheckFrame* checkFrame = nullptr;
    engine::Ref<engine::Object> m_checkFrameOwner;  // the checker as a scene object, when it is one
    bool m_checkFrameWatched = false;
    bool m_listNotEmpty = false;
    bool m_allClosed = false;  // the choice message shown has no open choice
    bool m_ended = false;
    engine::Ref<engine::GameObject> m_lastCell;
    engine::Ref<engine::GameObject> m_panel;  // the tap panel
};
