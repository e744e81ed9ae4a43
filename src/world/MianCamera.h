// The main camera's behaviour: it runs the game's start-up data load once per process, follows the
// player's body inside the current map's edges, shakes on request (at most once a second), can be
// locked for scripted scenes; it receives the store's purchase results. A component on the first scene's "Main Camera",
// beside its camera and its sound source; it lives with that scene. `Instance` reads null without one.
//
//   MianCamera::Instance()->setCameraEdge(-8, 8, -4.5f, 4.5f);   // world units, set by each map root
//   MianCamera::Instance()->Folloer(body);                         // the player's body, at its first frame
//   camera->sendMessage("shake", 1.0f);                            // on "BROADCAST_CameraShake"
//
// Edges: the view keeps inside them; a map narrower (or lower) than the view is centred in it on that
// axis instead.
#pragma once

#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class MianCamera : public engine::Component {
public:
    bool isshakeCamera = false;     // viewport shake running; only a scene starts it
    bool isshakeCameraTwo = false;  // position shake running
    float shakeLevel = 1;           // strength of the viewport shake
    float setShakeTime = 0.2f;      // seconds of a viewport shake
    float shakeFps = 45;            // viewport shake steps per second
    float fps = 0;
    float shakeTime = 0;        // seconds left of the viewport shake
    float frameTime = 0;        // seconds since the last viewport step
    float shakeDelta = 0.005f;  // viewport offset scale
    engine::Ref<engine::Camera> selfCamera;
    float m_maxX = 0, m_minX = 0, m_maxY = 0, m_minY = 0;  // the map's edges, world units
    engine::Ref<engine::Rigidbody2D> m_follower;
    engine::Vec3 cameraPos{};    // where the last position shake began
    engine::Vec3 camerTarPos{};  // its far point
    float timer = 1.5f;          // seconds until the position shake returns
    float timerTarget = 3.5f;    // seconds of each half of the position shake
    float shakeTimer = 0;        // seconds since the last position shake began
    bool mLockCamera = false;
    std::string curTip;  // the tip showBuyTip shows over the shop
    // A development shortcut set on the scene: the controller's first frame marks the tasks 1 up to, not
    // including, this one done. -1 leaves them.
    int32_t m_TestTaskIdx = -1;

    MianCamera();
    static MianCamera* Instance() { return s_instance.get(); }

    engine::Rigidbody2D* Folloer() const { return m_follower.get(); }
    void Folloer(engine::Rigidbody2D* body) { m_follower.reset(body); }
    bool LockCameraState() const { return mLockCamera; }
    void LockCameraState(bool locked) { mLockCamera = locked; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // The store's answer to a purchase, "<shop id>,<result>", as the Android side sends it by message
    // (views/trade/MianCameraPurchase.cpp). Result 1 for a real-money entry whose purchase the game started
    // and has not yet been answered grants the pack once (saved at home, recorded as pending away) and
    // broadcasts "BROADCAST_ButEvent"; anything else grants nothing and shows the failure toast.
    void PauchesComplete(const std::string& state);
    // Shows curTip over the open shop; nothing without one.
    void showBuyTip();

    void shake(float level);
    // A short push of 0.133 units (0.08 with a bow in the active slot) and back, at most once a second.
    void shakeTwo(float level);
    void setCameraEdge(float minx, float maxx, float miny, float maxy);
    // Moves the camera into the edges.
    void revisesPos();
    // Where revisesPos would put the camera.
    engine::Vec3 getRevisesPos() const;
    // Where the camera would be put at the target.
    engine::Vec3 revisesPos(engine::Vec3 target) const;

private:
    void resetViewportShake();
    engine::Vec2 halfView() const;

    static inline engine::Ref<MianCamera> s_instance;
    static inline const kro::ProcessStatic<engine::Ref<MianCamera>> s_instanceAtStart{s_instance};
};
