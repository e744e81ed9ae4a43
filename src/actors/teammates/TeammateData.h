// One teammate's definition and saved state: a component on the teammate's object, beside its
// behaviour (TeammateLogic). The template sets the maxima, the weapons it may hold, its base defences and
// resistances, its likability settings, its talk cinemas and reward items and its fighting distances; the
// saved record (TeammateSerizlizaData) holds HP, power, gear, the last reward day, likability and its
// level. It lives with the teammate's object; the record is read at its first frame (or earlier, when a
// save needs it) and reaches the disk only through saveToFile.
//
// Likability grows with HP and power given (feeding and treating) and with the first friendly talk
// choice; at each level's threshold the teammate's task giver (a TaskTrigger on the same object, tasks
// 0, 1 and 2) offers the next likability task, and handing it in raises the level
// (addLikabilityLevel).
//
//   mate->addCurHp(20);                       // treating: likability, the HP tip, the bar
//   mate->setCurUsedEquipIdx(0, cap->m_idx);   // ignored when it cannot wear equipment
//   mate->saveToFile();                        // "<slot folder>/<template name>.dat"
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "actors/combat/AttackAttribute.h"
#include "actors/teammates/TeammateSerizlizaData.h"
#include "data/TextKey.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"
#include "framework/LikabilityLevel.h"

class Weapon;

class TeammateLogic;

// One of the items a reward talk may give: {"rewardMatIdx": 9, "rewardMatNum": 3}.
struct rewardMaterial {
    int32_t rewardMatIdx = -1;  // item definition id
    int32_t rewardMatNum = 0;
};
void readField(const nlohmann::json& v, rewardMaterial& out, engine::FieldContext& ctx);

class TeammateData : public kro::BaseScript {
public:
    int32_t m_RewardChatCinemaId = -1;    // talk when a reward is due
    int32_t m_noRewardChatCinemaId = -1;  // talk with nothing due
    int32_t m_onTaskChatCinemaId = -1;    // talk while its story task runs
    int32_t m_beginTalkByTaskId = -1;     // the on-task talk from this task's completion
    int32_t m_endTalkByTaskId = -1;       // up to this one's
    std::vector<rewardMaterial> m_rewardItem;
    int32_t m_baseHp = 100;  // the maxima
    int32_t m_basePower = 100;
    std::string m_desc;
    int32_t m_baseWeapon = -1;                // weapon definition id a teammate without a record gets
    std::array<float, 3> m_baseDefences{};    // normal, light, heavy
    std::array<float, 3> m_baseEleDefence{};  // resistances, by element
    bool m_canUseEquip = true;
    float m_perHpLikeAdd = 0;  // likability per HP point given
    float m_perPowerLikeAdd = 0;
    float m_perTalkLikeAdd = 0;                  // the friendly talk choice
    std::vector<int32_t> m_weaponIdxs;           // weapon definition ids it may hold
    engine::Ref<engine::GameObject> m_chatItem;  // hidden at the first frame
    engine::Ref<TeammateLogic> m_teamLogic;
    TeammateSerizlizaData m_serializData;
    std::shared_ptr<AttackAttribute> att;  // made on first use; its hit boxes hold it too
    float m_likability = 0;                // the template's start value until a record is read
    bool m_canAddByTalk = true;
    kro::LikabilityLevel m_likabilityLevel = kro::LikabilityLevel_1;
    float m_attackDelta = 1;       // seconds between strikes
    float m_attackDistance = 1;    // world units at which it strikes
    float m_unBattleDistance = 3;  // world units from its follower at which it gives up a fight

    void onEnable() override;
    void start() override;

    // The record from the file, then the bars.
    void InitBaseData();
    // Reads the record once: from the file, or the default one (full HP and power, a new base weapon
    // marked in use, today as reward day) when there is none or it is damaged (set aside as
    // "<file>.bad"). Later calls do nothing, so a save that comes before the first frame finds it.
    void loadDataFromFile();
    // Writes the record through a temporary file; false, with an error line, when it could not be written.
    bool saveToFile();
    // "<slot folder>/" + the template path after its last "/" + ".dat".
    std::string filePath() const;

    int32_t getCurHp() const { return m_serializData.m_curHp; }
    int32_t getMaxHp() const { return m_baseHp; }
    int32_t getCurPower() const { return m_serializData.m_curPower; }
    int32_t getMaxPower() const { return m_basePower; }
    // Treating and feeding: likability for what was given (in full, before clamping to 0..the maximum),
    // the tip over the player while it is below its maximum, the bar. Food that leaves power at 0 costs
    // 5 likability.
    void addCurHp(int32_t num);
    void addCurPower(int32_t num);
    // The carry check: HP at 10 % of its maximum or more, and some power.
    bool isFitToCarry() const { return getCurHp() * 10 >= getMaxHp() && getCurPower() > 0; }
    // A hit: HP less the damage (truncated), not below 0; nothing else.
    void setDamage(float d);

    // Likability: a change is refused when it is negative while likability is already below the level's
    // value; after an applied change the likability task check runs.
    void changeLikability(float num);
    int32_t getLikability() const { return static_cast<int32_t>(m_likability); }
    // At the level's threshold (50, 100, 200) the task giver offers the level's task; while it runs
    // likability waits at the threshold; at the top level it stays 200.
    void CheckLikeTask();
    void addLikabilityLevel();
    // The task giver's default talk: choice 2 adds m_perTalkLikeAdd, once in the object's life.
    void OnFrameChoose(int32_t cid, int32_t fid);

    int32_t getLastGetRewaedDay() const { return m_serializData.m_lastRewardDay; }
    void setLastGetRewardDay(int32_t val) { m_serializData.m_lastRewardDay = val; }
    const std::string& getDes() const { return m_desc; }
    const std::vector<int32_t>& getAbleWeaponType() const { return m_weaponIdxs; }

    // True when the weapon definition id is one it may hold.
    bool canUseWeapon(int32_t id) const;
    // The instance index of the weapon it holds; -1 for none.
    int32_t getCurUsedWeaponIdx() const { return m_serializData.m_curUsedWeaponIdx; }
    void setCurUsedWeaon(int32_t idx) { m_serializData.m_curUsedWeaponIdx = idx; }
    // The instance index worn at an equipment place (kind - 1, 0..4); -1 for none or another place.
    int32_t getCurUsedEquipIdx(int32_t place) const { return m_serializData.getCurUsedEquipIdx(place); }
    // Wears the instance at the place; ignored when it cannot wear equipment or for another place.
    void setCurUsedEquipIdx(int32_t place, int32_t idx);

    // The maximum attack of the weapon it holds; 0 without one (bare hands).
    int32_t getCurrAtk() const;
    // Its attack record from the weapon it holds: base damage, poison, fire and electric damage, kind.
    std::shared_ptr<AttackAttribute> getAttack();
    // Normal, light and heavy defence: the positive defences of what it wears, then its base.
    std::array<float, 3> getCurrDef() const;
    // The resistances of what it wears, positive ones only and a fifth more while the player is
    // healthy, then its base.
    std::array<float, 3> getCurEleDef() const;
    std::array<float, 3> getEleDefence() const { return getCurEleDef(); }

private:
    // The likability change rule; true when the change was applied.
    bool applyLikability(float c);
    // Treating or feeding one of the vitals: the likability for what was given, the clamp, the tip.
    void give(int32_t& value, int32_t num, int32_t max, float perPoint, TextKey::TextKey_Idx tip);
    // The record of a teammate seen for the first time, or of one whose file was refused (`refused`):
    // then she takes back the weapon the refused file gave her, which the store still holds in use.
    void makeDefaultRecord(bool refused);
    // After a refused file: what the store holds in use that neither the player nor another teammate
    // holds was hers. She takes back one weapon (of her base weapon first); the rest is freed.
    std::shared_ptr<Weapon> takeBackOrphanedGear() const;
    void refreshBars();
    bool m_recordRead = false;
};
