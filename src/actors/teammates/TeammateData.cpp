/*
 * Keeps one teammate's vitals, gear and likability in a record that is read once and written back
 * on request. loadDataFromFile fills m_serializData from the slot file or builds a default, and
 * both start and saveToFile go through it, so whichever comes first does the reading. Gear is
 * recorded as instance indices; attack and defence are worked out on each call by looking those up
 * in playerMaterialManager. While the game runs, likability lives in the component's own fields
 * and is copied into the record at saving. Giving, talking and hunger all change it through
 * applyLikability, which then checks for a due task.
 */
#include "actors/teammates/TeammateData.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "actors/teammates/TeammateLogic.h"
#include "actors/teammates/TeammateManager.h"
#include "data/EquipData.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/TextKey.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "state/Equip.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/TaskTrigger.h"
#include "world/DistanceTriggerEvent.h"
#include "world/GameControl.h"

// Both keys are optional: one left out keeps its default, -1 for the index and 0 for the number.
// Any other key is reported, so a misspelt one does not pass silently.
void readField(const nlohmann::json& v, rewardMaterial& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object with \"rewardMatIdx\" and \"rewardMatNum\"");
    for (const auto& [key, value] : v.items()) {
        if (key == "rewardMatIdx")
            engine::readField(value, out.rewardMatIdx, ctx);
        else if (key == "rewardMatNum")
            engine::readField(value, out.rewardMatNum, ctx);
        else
            ctx.fail("unknown field \"" + key + "\" of a reward item");
    }
}

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<TeammateData>("TeammateData")
        .field("m_RewardChatCinemaId", &TeammateData::m_RewardChatCinemaId)
        .field("m_noRewardChatCinemaId", &TeammateData::m_noRewardChatCinemaId)
        .field("m_onTaskChatCinemaId", &TeammateData::m_onTaskChatCinemaId)
        .field("m_beginTalkByTaskId", &TeammateData::m_beginTalkByTaskId)
        .field("m_endTalkByTaskId", &TeammateData::m_endTalkByTaskId)
        .field("m_rewardItem", &TeammateData::m_rewardItem)
        .field("m_baseHp", &TeammateData::m_baseHp)
        .field("m_basePower", &TeammateData::m_basePower)
        .field("m_desc", &TeammateData::m_desc)
        .field("m_baseWeapon", &TeammateData::m_baseWeapon)
        .field("m_baseDefences", &TeammateData::m_baseDefences)
        .field("m_baseEleDefence", &TeammateData::m_baseEleDefence)
        .field("m_canUseEquip", &TeammateData::m_canUseEquip)
        .field("m_perHpLikeAdd", &TeammateData::m_perHpLikeAdd)
        .field("m_perPowerLikeAdd", &TeammateData::m_perPowerLikeAdd)
        .field("m_perTalkLikeAdd", &TeammateData::m_perTalkLikeAdd)
        .field("m_weaponIdxs", &TeammateData::m_weaponIdxs)
        .field("m_chatItem", &TeammateData::m_chatItem)
        .field("m_teamLogic", &TeammateData::m_teamLogic)
        .field("m_likability", &TeammateData::m_likability)
        .custom("m_likabilityLevel",
                [](TeammateData& m, const nlohmann::json& v, engine::FieldContext& ctx) {
                    int32_t level = 0;
                    engine::readField(v, level, ctx);
                    // The level's number is also a likability value: applyLikability compares
                    // against it and CheckLikeTask uses the next one as its threshold, so only the
                    // four known values may become the enum.
                    if (!kro::isLikabilityLevel(level)) ctx.fail("a likability level is 0, 50, 100 or 200");
                    m.m_likabilityLevel = static_cast<kro::LikabilityLevel>(level);
                })
        .field("m_attackDelta", &TeammateData::m_attackDelta)
        .field("m_attackDistance", &TeammateData::m_attackDistance)
        .field("m_unBattleDistance", &TeammateData::m_unBattleDistance);
});

constexpr float kTipSeconds = 3;
constexpr float kHungerCost = 5;  // likability lost to food that leaves power at 0

// Sums value(definition, i) for i 0..2 over the worn pieces, counting only values above 0, then adds base.
template <typename Value>
std::array<float, 3> sumWorn(const TeammateData& mate, const std::array<float, 3>& base, Value value) {
    std::array<float, 3> sum{};
    for (int32_t place = 0; place < 5; ++place) {
        // An empty place, an index the store does not know and an item that is not an Equip each
        // add nothing, so a stale index costs the piece's bonus and no more.
        const int32_t idx = mate.getCurUsedEquipIdx(place);
        if (idx < 0) continue;
        auto piece = std::dynamic_pointer_cast<Equip>(playerMaterialManager::Intance().getMaterialById(idx));
        const auto* data = piece ? piece->getMaterialData<kro::Common::EquipData>() : nullptr;
        if (!data) continue;
        for (int32_t i = 0; i < 3; ++i) {
            const float v = value(*data, i);
            // A negative value on one piece does not reduce what another gives: pieces of 3 and -1
            // over a base of 2 make 5, not 4.
            if (v > 0) sum[static_cast<size_t>(i)] += v;
        }
    }
    for (size_t i = 0; i < 3; ++i) sum[i] += base[i];
    return sum;
}

// Null when the hand is empty or the store has no item under the index; callers treat that as bare
// hands.
const kro::Common::WeaponData* heldWeapon(const TeammateData& mate) {
    const int32_t idx = mate.getCurUsedWeaponIdx();
    auto weapon = idx < 0 ? nullptr : playerMaterialManager::Intance().getMaterialById(idx);
    return weapon ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
}

void tipOverPlayer(TextKey::TextKey_Idx key) {
    if (auto* gc = GameControl::s_Instance())
        gc->showPlayerOverHeadMsg(kro::Common::GameData::getMsgByKey(key), kTipSeconds);
}

}  // namespace

void TeammateData::onEnable() {
    BaseScript::onEnable();
    // A reference set by the template is kept; the lookup only fills an empty one.
    if (!m_teamLogic) m_teamLogic.reset(gameObject().getComponent<TeammateLogic>());
}

void TeammateData::start() {
    InitBaseData();
    if (auto* chat = m_chatItem.get()) chat->setActive(false);
}

void TeammateData::InitBaseData() {
    loadDataFromFile();
    refreshBars();
}

namespace {

// The file of the teammate of the template path (or object name) in the current slot folder.
std::string teammateFile(std::string name) {
    // The slot path is joined without a separator, so it must end in one itself. "a/b/mate" and
    // "mate" both give "<slot folder>/mate.dat", so two templates with the same last part would
    // share a file.
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return kro::Global::mCurSavePath + name + ".dat";
}

}  // namespace

std::string TeammateData::filePath() const {
    const TeammateLogic* logic = m_teamLogic.get();
    return teammateFile(logic ? logic->m_prefabName : gameObject().name());
}

// Works by elimination: it gathers the indices somebody still holds, then walks the store for
// items marked in use outside that set. The weapon returned keeps its in-use mark, and the caller
// must put its index into the record.
std::shared_ptr<Weapon> TeammateData::takeBackOrphanedGear() const {
    // What the player and the other teammates hold; a teammate not made yet holds what its file says.
    std::set<int32_t> held(PlayerData::m_curUsedWp.begin(), PlayerData::m_curUsedWp.end());
    held.insert(PlayerData::m_curUsedEquip.begin(), PlayerData::m_curUsedEquip.end());
    auto hold = [&held](const TeammateSerizlizaData& r) {
        held.insert(r.m_curUsedWeaponIdx);
        held.insert(r.m_curUsedEquip.begin(), r.m_curUsedEquip.end());
    };
    // Her own file counts as seen from the start, so the refused record is never consulted again.
    std::set<std::string> seen{filePath()};
    for (const auto& [path, ref] : TeammateManager::teammates()) {
        const TeammateLogic* logic = ref.get();
        const TeammateData* other = logic ? logic->m_teamateData.get() : nullptr;
        // A teammate whose record is not read yet would show empty gear here and her things would
        // be taken for orphans; she is left to the file pass below.
        if (!other || other == this || !other->m_recordRead) continue;
        hold(other->m_serializData);
        seen.insert(other->filePath());
    }
    for (const std::string& path : PlayerData::m_teammates) {
        const std::string file = teammateFile(path);
        // The insert fails for a file already covered by a live teammate, whose record in memory
        // is newer than the one on disk, and for a path listed twice.
        if (!seen.insert(file).second) continue;
        const auto bytes = engine::files::readFile(file);
        if (bytes.status != engine::files::FileRead::Status::read) continue;
        if (auto record = TeammateSerizlizaData::fromBytes(bytes.bytes, file)) hold(*record);
    }

    // Needs an item that has an ItemAttr; the loop below checks this before an item can get here
    // or be kept as the candidate.
    auto release = [this](MaterialBase& item) {
        ItemAttr::of(item)->m_isUsed = false;
        engine::log::warn("{}: item {} was in use by nobody; it is free in the store again", gameObject().path(),
                          item.m_idx);
    };
    std::shared_ptr<Weapon> weapon;
    for (const auto& mb : playerMaterialManager::Intance().m_allMaterials) {
        const ItemAttr* attr = ItemAttr::of(*mb);
        if (!attr || !attr->m_isUsed || held.contains(mb->m_idx)) continue;
        auto w = std::dynamic_pointer_cast<Weapon>(mb);
        // The first orphaned weapon is kept until one of the base kind turns up, and the first of
        // that kind stays. With base weapon 4 and orphans 7, 4, 4, the 7 is kept, then freed for
        // the first 4, and the second 4 is freed. Anything that is not a weapon is freed at once.
        if (!w || (weapon && (weapon->m_matIdx == m_baseWeapon || w->m_matIdx != m_baseWeapon))) {
            release(*mb);
            continue;
        }
        if (weapon) release(*weapon);
        weapon = std::move(w);
    }
    return weapon;
}

// Leaves m_likability and its level alone, so they stay at the template's values until something
// changes them.
void TeammateData::makeDefaultRecord(bool refused) {
    m_serializData = {};
    m_serializData.m_curHp = m_baseHp;
    m_serializData.m_curPower = m_basePower;
    auto& store = playerMaterialManager::Intance();
    // With nothing to take back the result is null and the next branch makes a new base weapon, as
    // for a teammate seen for the first time.
    if (auto kept = refused ? takeBackOrphanedGear() : nullptr) {
        m_serializData.m_curUsedWeaponIdx = kept->m_idx;
        engine::log::warn("{}: she takes back weapon {}, which her refused file gave her", gameObject().path(),
                          kept->m_idx);
    } else if (auto weapon = std::dynamic_pointer_cast<Weapon>(store.createMaterial(m_baseWeapon))) {
        // Marked before it goes into the store, since the in-use mark is what shows the item as
        // taken; its index is read only after AddMaterial.
        weapon->m_curAttr.m_isUsed = true;
        store.AddMaterial(*weapon);
        m_serializData.m_curUsedWeaponIdx = weapon->m_idx;
    } else if (m_baseWeapon >= 0) {
        // A negative base weapon means none is intended, so only a real id that yields no weapon
        // gets the warning.
        engine::log::warn("{}: base weapon {} is not a weapon; the teammate starts bare-handed", gameObject().path(),
                          m_baseWeapon);
    }
    m_serializData.m_lastRewardDay = TimeUnit::getSurviverDay();
}

void TeammateData::loadDataFromFile() {
    if (m_recordRead) return;
    // A save can call this before onEnable has run, and filePath needs the logic's template name;
    // without it the object's name would pick the file.
    if (!m_teamLogic) m_teamLogic.reset(gameObject().getComponent<TeammateLogic>());
    // Set before the reading, so a failed read is not tried again and the default record made
    // below is never replaced by a later call.
    m_recordRead = true;
    const std::string path = filePath();
    const auto file = engine::files::readFile(path);
    if (file.status == engine::files::FileRead::Status::read) {
        if (auto record = TeammateSerizlizaData::fromBytes(file.bytes, path)) {
            m_serializData = *record;
            // The maxima come from the template and may have been lowered since the save, so the
            // saved values are fitted to them. The inner max keeps the upper bound from falling
            // below 0, which std::clamp does not allow.
            m_serializData.m_curHp = std::clamp(m_serializData.m_curHp, 0, std::max(m_baseHp, 0));
            m_serializData.m_curPower = std::clamp(m_serializData.m_curPower, 0, std::max(m_basePower, 0));
            m_likability = m_serializData.m_likability;
            m_likabilityLevel = static_cast<kro::LikabilityLevel>(m_serializData.m_likabilityLevel);
            return;
        }
        std::error_code ec;
        // Moved away so that the next save does not overwrite the damaged file. The error_code
        // overload reports a failure instead of throwing, and the teammate starts either way.
        std::filesystem::rename(path, path + ".bad", ec);
        if (ec)
            engine::log::error("{}: the damaged teammate file could not be set aside ({}); the teammate starts afresh",
                               path, ec.message());
        else
            engine::log::warn("{}: the damaged teammate file is set aside as {}.bad; the teammate starts afresh", path,
                              path);
    } else if (file.status == engine::files::FileRead::Status::failed) {
        engine::log::error("{}: the teammate file could not be read ({}); the teammate starts afresh", path,
                           file.error);
    }
    // Only a missing file means a new teammate. A damaged or unreadable one counts as refused,
    // because the store may still hold her gear marked in use.
    makeDefaultRecord(file.status != engine::files::FileRead::Status::missing);
}

bool TeammateData::saveToFile() {
    // Without this, a save before the first frame would write an empty record over the existing
    // file.
    loadDataFromFile();
    // Day 0 stands for "never set" and becomes today.
    if (m_serializData.m_lastRewardDay == 0) m_serializData.m_lastRewardDay = TimeUnit::getSurviverDay();
    m_serializData.m_likability = m_likability;
    m_serializData.m_likabilityLevel = m_likabilityLevel;
    const std::string path = filePath();
    const auto bytes = m_serializData.toBytes();
    // The checks run in order, so nothing is written when the record cannot be encoded or no slot
    // is chosen.
    if (!bytes || kro::Global::mCurSavePath.empty() || !engine::files::writeBytes(path, *bytes)) {
        engine::log::error("{}: the teammate file could not be written; the old file stays", path);
        return false;
    }
    return true;
}

void TeammateData::refreshBars() {
    if (auto* logic = m_teamLogic.get()) {
        logic->updateHP();
        logic->updatePower();
    }
}

// The level's value is a soft floor: one loss may cross it, the next is refused. At level 50 with
// likability 52, a change of -5 gives 47, and another -5 returns false. Gains always apply.
bool TeammateData::applyLikability(float c) {
    if (c < 0 && m_likability < static_cast<float>(m_likabilityLevel)) return false;
    m_likability += c;
    CheckLikeTask();
    return true;
}

// value is a field of the record and is changed in place. Likability is reckoned before the clamp,
// so with HP 90 of 100, a gift of 20 and 0.5 per point, likability grows by 10, not 5, and HP ends
// at 100 without a tip.
void TeammateData::give(int32_t& value, int32_t num, int32_t max, float perPoint, TextKey::TextKey_Idx tip) {
    const int32_t old = value;
    value += num;
    if (num > 0) applyLikability(perPoint * static_cast<float>(value - old));
    value = std::clamp(value, 0, std::max(max, 0));
    if (value < max) tipOverPlayer(tip);
}

void TeammateData::addCurHp(int32_t num) {
    give(m_serializData.m_curHp, num, m_baseHp, m_perHpLikeAdd, TextKey::key_teammeat_hptips);
    if (auto* logic = m_teamLogic.get()) logic->updateHP();
}

void TeammateData::addCurPower(int32_t num) {
    give(m_serializData.m_curPower, num, m_basePower, m_perPowerLikeAdd, TextKey::key_teammeat_powertips);
    // Tests the clamped result, so this also applies when power was 0 before and the food added
    // nothing. The loss can still be refused by the floor in applyLikability.
    if (m_serializData.m_curPower == 0) applyLikability(-kHungerCost);
    if (auto* logic = m_teamLogic.get()) logic->updatePower();
}

void TeammateData::setDamage(float d) {
    // The fraction is dropped before subtracting: 12.9 damage on 20 HP leaves 8, and a hit below 1
    // costs nothing. The bar and the check for 0 HP are left to the caller.
    m_serializData.m_curHp = std::max(0, m_serializData.m_curHp - static_cast<int32_t>(d));
}

void TeammateData::changeLikability(float num) { applyLikability(num); }

void TeammateData::CheckLikeTask() {
    if (m_likabilityLevel == kro::LikabilityLevel_4) {
        // At the top there is no further task, so gains and losses alike are undone here and the
        // value is pinned.
        m_likability = kro::LikabilityLevel_4;
        return;
    }
    // Pairs the next level's value with the index of the task that leads to it: level 0 gives 50
    // and task 0, level 50 gives 100 and task 1, level 100 gives 200 and task 2.
    const auto [threshold, task] = [this]() -> std::pair<float, size_t> {
        switch (m_likabilityLevel) {
            case kro::LikabilityLevel_1:
                return {kro::LikabilityLevel_2, 0};
            case kro::LikabilityLevel_2:
                return {kro::LikabilityLevel_3, 1};
            default:
                return {kro::LikabilityLevel_4, 2};
        }
    }();
    if (m_likability < threshold) return;
    auto* giver = gameObject().getComponent<TaskTrigger>();
    if (!giver || giver->m_taskDatas.size() <= task) {
        engine::log::warn("{}: no likability task {} on the teammate's task giver", gameObject().path(), task);
        return;
    }
    const auto& running = PlayerData::getCurNormalTask();
    if (std::find(running.begin(), running.end(), giver->m_taskDatas[task].m_taskId) != running.end()) {
        // Gains made while the task runs are lost: 57 goes back to 50.
        m_likability = threshold;
        return;
    }
    // Likability is not held back here, so while the task is not among the running ones, each
    // applied change that leaves it at or over the threshold sends the offer again.
    DistanceTriggerEvent e{.type = GameEvent_Trigger_task, .active = true};
    e.taskTrigger = giver;
    e.send();
}

// Moves only the level; likability keeps its value, which now faces the next threshold and the new
// floor.
void TeammateData::addLikabilityLevel() {
    switch (m_likabilityLevel) {
        case kro::LikabilityLevel_1:
            m_likabilityLevel = kro::LikabilityLevel_2;
            break;
        case kro::LikabilityLevel_2:
            m_likabilityLevel = kro::LikabilityLevel_3;
            break;
        default:
            m_likabilityLevel = kro::LikabilityLevel_4;
            break;
    }
}

void TeammateData::OnFrameChoose(int32_t /*cid*/, int32_t fid) {
    if (fid != 2 || !m_canAddByTalk) return;
    applyLikability(m_perTalkLikeAdd);
    m_canAddByTalk = false;
}

bool TeammateData::canUseWeapon(int32_t id) const {
    return std::find(m_weaponIdxs.begin(), m_weaponIdxs.end(), id) != m_weaponIdxs.end();
}

void TeammateData::setCurUsedEquipIdx(int32_t place, int32_t idx) {
    if (m_canUseEquip) m_serializData.setCurUsedEquipIdx(place, idx);
}

int32_t TeammateData::getCurrAtk() const {
    const auto* data = heldWeapon(*this);
    return data ? data->m_maxAtk : 0;
}

// Refreshes and returns the same object on every call, so whoever holds the pointer sees the
// values of the weapon last looked up. Call it again after a change of weapon.
std::shared_ptr<AttackAttribute> TeammateData::getAttack() {
    if (!att) att = std::make_shared<AttackAttribute>();
    const auto* weapon = heldWeapon(*this);
    using kro::Kangxing_leixing;
    att->m_BaseDamage = weapon ? static_cast<float>(weapon->m_maxAtk) : 0;
    // Bare hands write zeros as well; otherwise the elements of the previous weapon would stay in
    // the shared record.
    for (Kangxing_leixing e : {Kangxing_leixing::Kangxing_leixing_du, Kangxing_leixing::Kangxing_leixing_huo,
                               Kangxing_leixing::Kangxing_leixing_dian})
        att->setDamage(e, weapon ? static_cast<float>(weapon->getKangxingAtk(static_cast<int32_t>(e))) : 0);
    att->m_AttackType = weapon ? weapon->m_atkType : kro::attack_type::attack_type_none;
    return att;
}

std::array<float, 3> TeammateData::getCurrDef() const {
    return sumWorn(*this, m_baseDefences, [](const kro::Common::EquipData& d, int32_t i) {
        return static_cast<float>(d.getDefense(static_cast<kro::defense_type>(i)));
    });
}

std::array<float, 3> TeammateData::getCurEleDef() const {
    // The bonus multiplies each worn piece but not the base: a piece of 10 over a base of 5 gives
    // 17 while healthy and 15 otherwise.
    const float health = PlayerData::m_isHealth ? 1.2f : 1.0f;
    return sumWorn(*this, m_baseEleDefence,
                   [health](const kro::Common::EquipData& d, int32_t i) { return d.getKangxingDef(i) * health; });
}
