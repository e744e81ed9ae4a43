/*
 * Reads a trader's offers from their JSON template. Each reader fills a fresh object key by key,
 * checks its limits, and assigns the output only after the checks, with the offer reader handing
 * its item and amount to the reader above it.
 */
#include "actors/npcs/NpcMateria.h"

#include <nlohmann/json.hpp>
#include <string>

void readField(const nlohmann::json& v, MateriaPairs& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an item and amount {\"m_MateriaIdx\": 9, \"m_MateriaNum\": 1}");
    MateriaPairs p;
    for (const auto& [key, value] : v.items()) {
        // Keys may be left out and keep their defaults; an unknown key is reported, so a misspelt
        // one does not pass as a default.
        if (key == "m_MateriaIdx")
            readField(value, p.m_MateriaIdx, ctx);
        else if (key == "m_MateriaNum")
            readField(value, p.m_MateriaNum, ctx);
        else if (key == "m_willRemve")
            readField(value, p.m_willRemve, ctx);
        else
            ctx.fail("an item and amount has no '" + key + "'");
    }
    // The default is -1, so a missing item id is caught here too.
    if (p.m_MateriaIdx < 0) ctx.fail("an item and amount needs an item id of 0 or more");
    // Written as a negation so that NaN fails as well.
    if (!(p.m_MateriaNum >= 0)) ctx.fail("an amount cannot be negative");
    out = p;
}

void readField(const nlohmann::json& v, std::shared_ptr<NpcMateria>& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an offer {\"m_owned\": {...}, \"m_need\": [...], \"price\": 0}");
    auto m = std::make_shared<NpcMateria>();
    for (const auto& [key, value] : v.items()) {
        if (key == "m_owned")
            readField(value, m->m_owned, ctx);
        else if (key == "m_need")
            readField(value, m->m_need, ctx);
        else if (key == "price")
            readField(value, m->price, ctx);
        else if (key == "addNum")
            readField(value, m->addNum, ctx);
        else
            ctx.fail("an offer has no '" + key + "'");
    }
    // An empty list passes: such an offer asks for no goods.
    if (m->m_need.size() > NpcMateria::kMaxNeeds) ctx.fail("an offer asks for at most six kinds of goods");
    if (m->price < 0) ctx.fail("an offer's price cannot be negative");
    if (m->addNum < 1) ctx.fail("an offer's step (addNum) must be 1 or more");
    out = std::move(m);
}
