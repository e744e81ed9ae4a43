// The pool of inactive instances of object templates, by template name (a resource path below
// "Prefabs/"), so that short-lived scene objects are reused instead of made and destroyed. One pool lives
// for the process, created on first use. It owns the objects while they are queued; a caller owns an
// object from getObject until it hands it back with recleObject.
//
//   auto& pool = kro::Common::GameobjectPool::getIntance();
//   pool.addPools("effect/yudi", 5);                       // five inactive "Prefabs/effect/yudi"
//   engine::GameObject* drop = pool.getObject("effect/yudi");
//   drop->setActive(true);
//   pool.recleObject("effect/yudi", drop);                 // inactive and queued again
//
// Queued objects are still scene objects: when their scene goes, they go, and the pool forgets them.
// getObject never hands out an object that was destroyed meanwhile.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace kro::Common {

class GameobjectPool {
  public:
    static GameobjectPool& getIntance();

    // Tops the queue of the name up to size live instances; nothing for an empty name.
    void addPools(std::string_view name, int32_t size);
    // Null when no queue exists for the name; else the oldest queued instance, or a new inactive one
    // when the queue is empty (null when the template cannot be made). The caller activates it.
    engine::GameObject* getObject(std::string_view name);
    // Deactivates the object and appends it to the name's queue, made when missing. An object that is
    // already queued is not queued twice.
    void recleObject(std::string_view name, engine::GameObject* obj);
    // Destroys every queued object and forgets every queue.
    void clearCall();

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>, std::less<>> mPrefabPools;

  private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    GameobjectPool() = default;
    Queue& queueOf(std::string_view name);
    // Drops the entries whose objects were destroyed (or are being destroyed).
    static void prune(Queue& queue);
    static engine::GameObject* makeInactive(std::string_view name);
};

}  // namespace kro::Common
