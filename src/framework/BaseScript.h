// Base of every scene object with behaviour of its own: triggers, contact zones, projectiles, NPCs,
// monsters, teammates and the player. It gives the object a private list of countdowns stepped every
// frame, delayed callbacks built on them, the link to the root of the loaded map, and turning and moving
// towards a point. A component owned by its object; its counters and callbacks end with it.
//
//   auto c = CallBackDelay(1.5f, {this, &Monster::hideWarning});   // after 1.5 s of frame time
//   removeTimeCounter(c);                                           // taken back before it ends
//   LookAt(target, 0.2f);                                           // the object's +y faces the target
//
// A subclass that replaces update calls BaseScript::update to keep its counters stepping. One that
// replaces MoveTo(point, speed) adds `using BaseScript::MoveTo;` to keep the angle form visible.
#pragma once

#include <any>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/Callback.h"
#include "framework/TimeCounter.h"

namespace kro {

class BaseScript : public engine::Component {
  public:
    BaseScript();

    // Steps the counters with the frame time (scaled seconds), in list order; counters added during the
    // pass are stepped in the same pass, counters taken out during it are not stepped again.
    void update() override;

    // Turns about z so that the object's +y axis points at the target: at once when time is 0, else by
    // a rotation tween of that many seconds. A target on the object's own position changes nothing.
    void LookAt(engine::Vec2 posTarget, float time);
    // The same along a direction, always by a tween.
    void LookAtDir(engine::Vec2 dir, float time);
    // Rotation angle (degrees about z) at once; velocity spd (world units per second) along angle + 90
    // degrees.
    void MoveTo(float angle, float spd);
    // Velocity spd towards the point, and a 0.2 s turn to face it; on the point itself the body stops.
    // Monsters and teammates replace it.
    virtual void MoveTo(engine::Vec2 pos, float spd);

    // Calls back once dt seconds of frame time have been summed (the step of the call's frame counts);
    // the counter leaves the list at the end of that pass. Keep the counter to take it back early.
    std::shared_ptr<TimeCounter> CallBackDelay(float dt, Callback<> callback);
    std::shared_ptr<TimeCounter> CallBackDelayWithParam(float dt, Callback<const std::any&> callback,
                                                        std::any param);
    // Takes the counter out; during a pass it is not stepped again and leaves after the pass.
    void removeTimeCounter(const std::shared_ptr<TimeCounter>& c);
    void clearTimeCount();

    // The rotation about z, in degrees, that makes +y point along the direction.
    static float facingAngle(engine::Vec2 dir);

    std::vector<std::shared_ptr<TimeCounter>> mTimeCounter;     // null entries: taken out during a pass
    std::deque<std::shared_ptr<TimeCounter>> mUnsedTimeCunter;  // ended during the pass, to take out after
    // The loaded map's root component (registered as "MapScript"); empty until found or set.
    engine::Ref<engine::Component> m_mapLogic;

  protected:
    void onEnable() override;

  private:
    std::shared_ptr<TimeCounter> addDelay(float dt);
    void timeEnd(TimeCounter& counter);
    // Map roots send "setMapScript" with their own object.
    void setMapScript(const engine::Value& mapRoot);
    // On the object's 2D body; a static body, or none, gets no velocity.
    void setVelocity(engine::Vec2 v);
    void compactCounters();

    bool m_inPass = false;
};

}  // namespace kro
