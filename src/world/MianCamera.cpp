/*
 * Moves the camera with a followed body, keeps the view inside the map's edges and runs two
 * independent shakes. update counts down both: the viewport shake jitters the camera's viewport,
 * the position shake tweens the whole object out and back. fixedUpdate does the following and
 * stands aside while the object is being tweened or the camera is locked. Both following and the
 * shake's return go through revisesPos, which relies on the edges given to setCameraEdge and on
 * the camera found in awake.
 */
#include "world/MianCamera.h"

#include "data/GameLoader.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/LogScript.h"
#include "framework/Random.h"
#include "services/androidMethd.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<MianCamera>("MianCamera")
        .field("isshakeCamera", &MianCamera::isshakeCamera)
        .field("shakeLevel", &MianCamera::shakeLevel)
        .field("setShakeTime", &MianCamera::setShakeTime)
        .field("shakeFps", &MianCamera::shakeFps)
        .field("m_TestTaskIdx", &MianCamera::m_TestTaskIdx);
});

namespace {

constexpr float kFrameTime = 0.03f;  // first viewport step after 0.03 s

// An empty slot or an item that is no weapon fails the cast and counts as no bow.
bool bowInActiveSlot() {
    auto item = playerMaterialManager::Intance().getMaterialById(
        PlayerData::getUsedWeapon(PlayerData::getCurUsedWeaponPosIdx()));
    const auto* weapon = dynamic_cast<const Weapon*>(item.get());
    const auto* data = weapon ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
    return data && data->m_atkType == kro::attack_type::attack_typ_arrow;
}

// The correction of one axis: a view narrower than the edges stays inside them, a wider one is centred.
float insideEdges(float p, float half, float min, float max) {
    // Tested first, because a view wider than the map would break both limits at once. With edges
    // -8 and 8 and a half view of 5, a position of 7 becomes 3; with edges -3 and 3 it becomes 0.
    if (max - min < 2 * half) return (min + max) / 2;
    if (p - half < min) return min + half;
    if (p + half > max) return max - half;
    return p;
}

}  // namespace

MianCamera::MianCamera() {
    onMessage("shake", [this](const engine::Value& v) { shake(engine::valueAs<float>(v, 1)); });
    onMessage("PauchesComplete", [this](const engine::Value& v) { PauchesComplete(engine::valueAs<std::string>(v)); });
    onMessage("showBuyTip", [this] { showBuyTip(); });
}

void MianCamera::awake() {
    if (!s_instance) s_instance.reset(this);
    kro::Common::androidMethd::setResultReceiver(gameObject().name());
    if (kro::Global::m_runingMode == kro::Game_RuningMode_Debug && !gameObject().getComponent<kro::LogScript>())
        gameObject().addComponent<kro::LogScript>();
    if (!kro::Global::m_initRes) {
        kro::Global::m_gameVesion = engine::App::version();
        kro::Common::GameLoader::initData();
    }
    selfCamera.reset(gameObject().getComponent<engine::Camera>());
    kro::AudioManager::m_defaultPlayer.reset(gameObject().getComponent<engine::AudioSource>());
}

void MianCamera::start() { resetViewportShake(); }

void MianCamera::onDestroy() {
    // Only the registered camera clears the entry, so the end of a second one leaves the first in
    // place.
    if (s_instance.get() == this) s_instance.reset();
}

void MianCamera::resetViewportShake() {
    fps = shakeFps;
    shakeTime = setShakeTime;
    // Starting above zero makes the first step come early: at 45 steps a second the interval is
    // about 0.022 s, so the first update of a shake already moves the viewport.
    frameTime = kFrameTime;
    shakeDelta = 0.005f;
}

void MianCamera::update() {
    const float dt = engine::Time::deltaTime();
    // Counts from zero at creation, so shakeTwo also refuses requests during the camera's first
    // second.
    shakeTimer += dt;
    if (isshakeCamera) {
        if (shakeTime > 0) shakeTime -= dt;
        if (shakeTime <= 0) {
            if (auto* cam = selfCamera.get()) cam->m_viewport = {0, 0, 1, 1};
            isshakeCamera = false;
            resetViewportShake();
        } else {
            frameTime += dt;
            if (1 / fps < frameTime) {
                frameTime = 0;
                std::uniform_real_distribution<float> r(0, 1);
                // With a scale of 0.005, level 1 gives offsets from -0.005 to 0, and level 2 gives
                // -0.005 to 0.005.
                if (auto* cam = selfCamera.get())
                    cam->m_viewport = {shakeDelta * (shakeLevel * r(kro::Random::generator()) - 1),
                                       shakeDelta * (shakeLevel * r(kro::Random::generator()) - 1), 1, 1};
            }
        }
    }
    if (isshakeCameraTwo) {
        timer -= dt;
        if (timer < 0) {
            // The flag drops as the way back begins; from then on the running tween is what holds
            // off fixedUpdate.
            isshakeCameraTwo = false;
            timer = timerTarget;
            // Back to where the shake began: the pushed place itself is inside the edges too.
            engine::tween::move(gameObject(), revisesPos(cameraPos), timerTarget);
        }
    }
}

void MianCamera::fixedUpdate() {
    auto* body = m_follower.get();
    // Following waits for both halves of a shake.
    if (!body || isshakeCameraTwo || mLockCamera || engine::tween::isTweening(gameObject())) return;
    const engine::Vec2 p = body->position();
    // The body has no depth, so the camera keeps its own z.
    transform().setPosition({p.x, p.y, transform().position().z});
    revisesPos();
}

void MianCamera::shake(float level) { shakeTwo(level); }

// The push depends on the weapon in the active slot, not on the argument.
void MianCamera::shakeTwo(float /*level*/) {
    if (shakeTimer < 1) return;
    isshakeCameraTwo = true;
    shakeTimer = 0;
    cameraPos = transform().position();
    float a = 0.133f;
    timerTarget = 0.072f;
    if (bowInActiveSlot()) {
        timerTarget = 0.05f;
        a = 0.08f;
    }
    const float offsets[3] = {-a, a, 0};
    std::uniform_int_distribution<int> pick(0, 2);
    int i = pick(kro::Random::generator()), j = pick(kro::Random::generator());
    // Turns the pair of zeros into a push of a along x, so that push comes up in two of the nine
    // draws and the others in one each.
    if (i == 2 && j == 2) i = 1;  // never a shake of nothing
    camerTarPos = cameraPos + engine::Vec3{offsets[i], offsets[j], 0};
    engine::tween::move(gameObject(), camerTarPos, timerTarget);
    // The same length as the tween, so the return starts as the outward move ends: 0.072 s each
    // way, or 0.05 s with a bow.
    timer = timerTarget;
}

void MianCamera::setCameraEdge(float minx, float maxx, float miny, float maxy) {
    m_minX = minx;
    m_maxX = maxx;
    m_minY = miny;
    m_maxY = maxy;
}

engine::Vec2 MianCamera::halfView() const {
    const auto* cam = selfCamera.get();
    // Without a camera the half view is zero, and the edges then limit the camera's position
    // itself.
    if (!cam) return {};
    const engine::Rect px = cam->pixelRect();
    const float halfHeight = cam->m_orthographicSize;
    // The size is half the view's height, and the width follows from the pixel shape: size 5 at
    // 1920 by 1080 gives about 8.89. A zero height would divide by zero.
    return {px.height > 0 ? halfHeight * px.width / px.height : 0, halfHeight};
}

engine::Vec3 MianCamera::revisesPos(engine::Vec3 target) const {
    const engine::Vec2 half = halfView();
    return {insideEdges(target.x, half.x, m_minX, m_maxX), insideEdges(target.y, half.y, m_minY, m_maxY), target.z};
}

engine::Vec3 MianCamera::getRevisesPos() const { return revisesPos(transform().position()); }

void MianCamera::revisesPos() { transform().setPosition(getRevisesPos()); }
