#include "actors/monsters/Monster.h"

#include <nlohmann/json.hpp>

#include "framework/LayerTypes.h"
#include "world/MapScript.h"

namespace {

// A monster's record as authored: {"m_uuid": 3, "m_flushDelta": 300}.
void readMonsterData(Monster& m, const nlohmann::json& v, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object with \"m_uuid\" and \"m_flushDelta\"");
    for (const auto& [key, value] : v.items()) {
        if (key == "m_uuid")
            engine::readField(value, m.m_md->m_uuid, ctx);
        else if (key == "m_flushDelta")
            engine::readField(value, m.m_md->m_flushDelta, ctx);
        else
            ctx.fail("unknown field \"" + key + "\" of a monster's record");
    }
}

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<Monster>("Monster")
        .custom("m_md", &readMonsterData)
        .field("m_showTimeLimiteUp", &Monster::m_showTimeLimiteUp)
        .field("m_showTimeLimiteDown", &Monster::m_showTimeLimiteDown);
});

}  // namespace

void Monster::start() {
    if (auto* map = dynamic_cast<MapScript*>(m_mapLogic.get())) map->OnMonsterStart(*this);
}

void Monster::showIn() {}

void Monster::showOut() { gameObject().setActive(false); }
