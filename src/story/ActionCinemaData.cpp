/*
 * Reads scene steps and their parameters from JSON into the structures that the trigger holds.
 * Both object readers work alike: they match each key by its exact name, fill a fresh local value
 * and hand it over at the end. A step's reader passes its parameters on to the other one and its
 * kind to readType. An unknown key is an error rather than being skipped, so a misspelt name does
 * not quietly leave a default in place.
 */
#include "story/ActionCinemaData.h"

#include <nlohmann/json.hpp>

namespace kro::Common {

namespace {

// Accepts a kind by name or by number. The dereference of named relies on ctx.fail not returning.
void readType(const nlohmann::json& v, ActionCinema_Type& out, engine::FieldContext& ctx) {
    if (v.is_string()) {
        auto named = actionCinemaTypeNamed(v.get<std::string>());
        if (!named) ctx.fail("'" + v.get<std::string>() + "' is no kind of scene step");
        out = *named;
        return;
    }
    int32_t i = 0;
    readField(v, i, ctx);
    // The number is cast without a range check; ActionCinemaCheck refuses a kind outside the range
    // when the trigger starts.
    out = static_cast<ActionCinema_Type>(i);
}

}  // namespace

void readField(const nlohmann::json& v, ActionCinemaParam& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected the parameters of a scene step {\"m_time\": 1, ...}");
    // Keys missing from the JSON keep the defaults of a new ActionCinemaParam, not the values that
    // out held before.
    ActionCinemaParam p;
    for (const auto& [key, value] : v.items()) {
        if (key == "m_needWaite")
            readField(value, p.m_needWaite, ctx);
        else if (key == "m_withRole")
            readField(value, p.m_withRole, ctx);
        else if (key == "m_damage")
            readField(value, p.m_damage, ctx);
        else if (key == "m_rotate")
            readField(value, p.m_rotate, ctx);
        else if (key == "m_rotates")
            readField(value, p.m_rotates, ctx);
        else if (key == "m_AnimationName")
            readField(value, p.m_AnimationName, ctx);
        else if (key == "m_str")
            readField(value, p.m_str, ctx);
        else if (key == "m_strArr")
            readField(value, p.m_strArr, ctx);
        else if (key == "m_targetPosistion")
            readField(value, p.m_targetPosistion, ctx);
        else if (key == "m_time")
            readField(value, p.m_time, ctx);
        else if (key == "m_prefabs")
            readField(value, p.m_prefabs, ctx);
        else if (key == "m_posistion")
            readField(value, p.m_posistion, ctx);
        else if (key == "m_gameobjects")
            readField(value, p.m_gameobjects, ctx);
        else if (key == "m_spd")
            readField(value, p.m_spd, ctx);
        else if (key == "m_intValue")
            readField(value, p.m_intValue, ctx);
        else
            ctx.fail("the parameters of a scene step have no '" + key + "'");
    }
    // Assigned only after every key was read, so a read that fails by throwing leaves out as it
    // was.
    out = std::move(p);
}

void readField(const nlohmann::json& v, ActionCinemaData& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected a scene step {\"m_type\": \"move\", \"m_nextIdx\": 1, ...}");
    // The m_param branch writes through d.m_param, so a newly made step must already own a
    // parameter object; a step whose JSON has no m_param keeps that one with its defaults.
    ActionCinemaData d;
    for (const auto& [key, value] : v.items()) {
        if (key == "m_nextIdx")
            readField(value, d.m_nextIdx, ctx);
        else if (key == "m_curActDes")
            readField(value, d.m_curActDes, ctx);
        else if (key == "m_showCinemaAtEnd")
            readField(value, d.m_showCinemaAtEnd, ctx);
        else if (key == "m_triggerInCinemaIdx")
            readField(value, d.m_triggerInCinemaIdx, ctx);
        else if (key == "m_triggerInCinemaFrameIdx")
            readField(value, d.m_triggerInCinemaFrameIdx, ctx);
        else if (key == "m_triggerInCinemaTalkIdx")
            readField(value, d.m_triggerInCinemaTalkIdx, ctx);
        else if (key == "m_type")
            readType(value, d.m_type, ctx);
        else if (key == "m_param")
            readField(value, *d.m_param, ctx);
        else
            ctx.fail("a scene step has no '" + key + "'");
    }
    out = std::move(d);
}

}  // namespace kro::Common
