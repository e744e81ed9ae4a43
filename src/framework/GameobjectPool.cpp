/*
 * Keeps inactive objects in one queue per template name and lends them out from the front.
 * addPools fills a queue ahead of need, getObject takes from it or makes a new object, and
 * recleObject puts an object back at the end. Queued objects may vanish with their scene, so
 * addPools and getObject prune before they count or take.
 */
#include "framework/GameobjectPool.h"

#include <algorithm>
#include <string>

#include "engine/scene/Engine.h"

namespace kro::Common {

GameobjectPool& GameobjectPool::getIntance() {
    static GameobjectPool pool;
    return pool;
}

void GameobjectPool::prune(Queue& queue) {
    std::erase_if(queue, [](const engine::Ref<engine::GameObject>& o) { return !o || o->isDestroying(); });
}

GameobjectPool::Queue& GameobjectPool::queueOf(std::string_view name) {
    auto it = mPrefabPools.find(name);
    if (it == mPrefabPools.end()) it = mPrefabPools.emplace(std::string(name), Queue{}).first;
    return it->second;
}

engine::GameObject* GameobjectPool::makeInactive(std::string_view name) {
    engine::GameObject* obj = engine::Engine::current().instantiate("Prefabs/" + std::string(name));
    if (obj) obj->setActive(false);
    return obj;
}

void GameobjectPool::addPools(std::string_view name, int32_t size) {
    if (name.empty()) return;
    Queue& queue = queueOf(name);
    prune(queue);
    // Counts only what is queued, not objects on loan: with size 5 and 2 live entries it makes 3.
    for (auto n = static_cast<int32_t>(queue.size()); n < size; ++n) {
        engine::GameObject* obj = makeInactive(name);
        if (!obj) return;  // the template is missing: one error line is enough
        queue.emplace_back(obj);
    }
}

engine::GameObject* GameobjectPool::getObject(std::string_view name) {
    auto it = mPrefabPools.find(name);
    if (it == mPrefabPools.end()) return nullptr;
    auto& queue = it->second;
    prune(queue);
    // The new object is not queued here; it joins the pool when it is handed to recleObject.
    if (queue.empty()) return makeInactive(name);
    engine::GameObject* obj = queue.front().get();
    queue.pop_front();
    return obj;
}

void GameobjectPool::recleObject(std::string_view name, engine::GameObject* obj) {
    if (!obj || obj->isDestroying()) return;
    obj->setActive(false);
    Queue& queue = queueOf(name);
    // A second entry would let getObject lend the same object to two callers.
    if (std::find(queue.begin(), queue.end(), obj) == queue.end()) queue.emplace_back(obj);
}

void GameobjectPool::clearCall() {
    engine::Engine* eng = engine::Engine::currentOrNull();
    // Objects on loan are in no queue, so this leaves them alone; with no engine the queues are
    // only forgotten.
    for (auto& [name, queue] : mPrefabPools)
        for (auto& o : queue)
            if (eng && o) eng->destroy(o.get());
    mPrefabPools.clear();
}

}  // namespace kro::Common
