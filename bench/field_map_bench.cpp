// One frame of a busy field map simulated headless: the woods' map (CaveOutSide) with 50 Wolves made from
// its own Wolf (monster, AI, path agent, kinematic body, skeleton, bite box), 3 teammate stand-ins
// following the player, 200 distance triggers (torches and object switches), physics and navigation on,
// and the player walking a loop through them so that monsters notice, chase, bite, give up and go home.
// Beside it the same objects with the engine's components alone, a bare behaviour in place of each of
// the game's (a chaser that renews its path every 0.6 s, a distance test against the player). The ratio
// is what the game's layer adds; the frame is to be measured against the 60 Hz budget (16.7 ms). The
// process's memory on the map is reported beside the frame (rss_MB now, peak_MB the most it held), and
// what the monsters were doing at the end (awake: not parked far from the player; hunting: chasing or
// biting). BENCH_LOG=1 shows the game's log lines.
//
// The scaling runs take one count as their argument, the others as above: BM_FieldMapMonsters/N,
// BM_FieldMapTriggers/N and BM_FieldMapTeammates/N. Monsters and triggers are laid out on the same grid
// however many there are (rows are added further up the map), so that the count grows and the crowding
// does not: the cost per object is to stay flat. Each reports the frame (its time), the time per object
// (per_object, seconds) and the heap the objects hold (bytes_per_object: the heap in use with the map up and
// its first two seconds played, less the same with none of them, divided by the count).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/monsters/monsterAI.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/Random.h"
#include "framework/UIManager.h"
#include "game/GameTypes.h"
#include "game/ProcessReset.h"
#include "state/PlayerData.h"
#include "world/DarkEffect.h"
#include "world/GameControl.h"
#include "world/MapScript.h"
#include "world/MianCamera.h"

namespace {

using nlohmann::json;

// How many of each the busy map holds.
struct Counts {
    int monsters = 50;
    int teammates = 3;
    int triggers = 200;
    bool drawn = false;  // drawn offscreen each frame, as a scenario with screenshots draws it
};

engine::GameObject* g_player = nullptr;  // the walking player of the map being measured

engine::Vec2 playerPosition() {
    const engine::Vec3 p = g_player->transform().position();
    return {p.x, p.y};
}

float distanceToPlayer(const engine::Component& c) {
    const engine::Vec3 p = c.transform().position();
    const engine::Vec2 q = playerPosition();
    return std::hypot(p.x - q.x, p.y - q.y);
}

// A teammate stand-in, on both sides: keeps a path to a point beside the player, renewed every 0.5 s.
class Follower : public engine::Component {
public:
    float m_side = 0;
    void update() override {
        renew_ -= engine::Time::deltaTime();
        if (renew_ > 0) return;
        renew_ = 0.5f;
        const engine::Vec2 p = playerPosition();
        if (auto* agent = gameObject().getComponent<engine::NavAgent>())
            agent->setDestination({p.x + m_side, p.y - 0.8f});
    }

private:
    float renew_ = 0;
};

// The bare monster: chases the player within 4 units with its path renewed every 0.6 s, else walks to
// a random point of its area.
class BareChaser : public engine::Component {
public:
    std::vector<float> m_area;  // centre and size
    void update() override {
        renew_ -= engine::Time::deltaTime();
        auto* agent = gameObject().getComponent<engine::NavAgent>();
        if (!agent || renew_ > 0) return;
        renew_ = 0.6f;
        if (distanceToPlayer(*this) < 4) {
            agent->setDestination(playerPosition());
        } else if (!agent->hasPath() && m_area.size() == 4) {
            agent->setDestination({m_area[0] + kro::Random::Range(-m_area[2], m_area[2]) / 2,
                                   m_area[1] + kro::Random::Range(-m_area[3], m_area[3]) / 2});
        }
    }

private:
    float renew_ = 0;
};

// The bare distance trigger: the player's distance against a radius, every frame.
class BareTrigger : public engine::Component {
public:
    float m_radius = 0;
    bool inside = false;
    void update() override { inside = distanceToPlayer(*this) <= m_radius; }
};

void registerTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        game::registerGameTypes();
        auto& reg = engine::ComponentRegistry::global();
        reg.add<Follower>("BenchFollower").field("m_side", &Follower::m_side);
        reg.add<BareChaser>("BenchBareChaser").field("m_area", &BareChaser::m_area);
        reg.add<BareTrigger>("BenchBareTrigger").field("m_radius", &BareTrigger::m_radius);
    });
}

json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

bool inObstacle(const json& surface, float x, float y) {
    for (const json& poly : surface["m_obstacles"]) {
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const json& p : poly) {
            x0 = std::min(x0, p[0].get<float>()), x1 = std::max(x1, p[0].get<float>());
            y0 = std::min(y0, p[1].get<float>()), y1 = std::max(y1, p[1].get<float>());
        }
        if (x > x0 - 0.6f && x < x1 + 0.6f && y > y0 - 0.6f && y < y1 + 0.6f) return true;
    }
    return false;
}

// A free point of the map's walkable ground near the grid point (x, y).
engine::Vec2 freePoint(const json& surface, float x, float y) {
    while (inObstacle(surface, x, y)) y = y > 4.5f ? -5 : y + 0.5f;
    return {x, y};
}

// Leaves the node and its children only the engine's components and the benchmark's own.
void keepEngineComponents(json& node) {
    static const std::set<std::string> engineTypes = {"SpriteRenderer", "TextMesh",      "WorldSkeleton",
                                                      "Rigidbody2D",    "BoxCollider2D", "CircleCollider2D",
                                                      "EdgeCollider2D", "NavAgent",      "NavMeshSurface"};
    json kept = json::array();
    for (json& comp : node["components"]) {
        const std::string type = comp["type"];
        if (engineTypes.contains(type) || type.starts_with("Bench")) kept.push_back(comp);
    }
    node["components"] = kept;
    if (node.contains("children"))
        for (json& child : node["children"]) keepEngineComponents(child);
}

// The woods' map made busy. With game components (ours) or with the engine's alone in their place.
json busyMap(bool ours, const Counts& n) {
    json map = readJson(engine::App::assetPath() / "Prefabs/map/CaveOutSide.json");
    const json surface = map["components"][1];
    json wolf, torch;
    json children = json::array();
    for (json& c : map["children"]) {
        const std::string name = c["name"];
        if (name.starts_with("Wolf_")) {
            if (wolf.is_null()) wolf = c;
            continue;  // every Wolf is made below
        }
        if (name == "torch_0") torch = c;
        children.push_back(c);
    }
    for (int i = 0; i < n.monsters; ++i) {
        const std::string name = "Wolf_" + std::to_string(i + 1);
        const engine::Vec2 at =
            freePoint(surface, -13.5f + 3.0f * static_cast<float>(i % 10), -4.5f + 2.25f * static_cast<float>(i / 10));
        json w = wolf;
        w["name"] = name;
        w["position"] = {at.x, at.y, 0};
        json kept = json::array();
        for (json& comp : w["components"]) {
            if (comp["type"] == "Monster") {
                if (!ours) {
                    kept.push_back({{"type", "BenchBareChaser"}, {"m_area", {at.x, at.y, 4, 2}}});
                    continue;
                }
                comp["m_md"]["m_uuid"] = 101 + i;
                comp["m_NavAgent"]["ref"] = name;
                comp["m_ai"]["ref"] = name;
                comp["m_spineAnimation"]["ref"] = name + "/body";
                comp["m_spineRoot"]["ref"] = name + "/body";
                comp["m_wanderArea"] = {at.x, at.y, 4, 2};
            }
            if (comp["type"] == "monsterAI" && !ours) continue;
            kept.push_back(comp);
        }
        w["components"] = kept;
        children.push_back(w);
    }
    for (int i = 0; i < n.teammates; ++i)
        children.push_back({{"name", "mate_" + std::to_string(i)},
                            {"position", {-12.0f + static_cast<float>(i), -3.0f, 0}},
                            {"components",
                             {{{"type", "Rigidbody2D"}, {"m_bodyType", 1}, {"m_freezeRotation", true}},
                              {{"type", "CircleCollider2D"}, {"m_radius", 0.3}},
                              {{"type", "NavAgent"}, {"m_maxSpeed", 3}},
                              {{"type", "BenchFollower"}, {"m_side", static_cast<float>(i) - 1.0f}}}}});
    // Half the triggers are torches, half switch a marker of their own on while the player is near.
    for (int i = 0; i < n.triggers; ++i) {
        const std::string name = "trigger_" + std::to_string(i);
        const engine::Vec2 at =
            freePoint(surface, -14.0f + 1.4f * static_cast<float>(i % 20), -5.0f + 1.1f * static_cast<float>(i / 20));
        json t = torch;
        t["name"] = name;
        t["position"] = {at.x, at.y, 0};
        json& comps = t["components"];
        if (i % 2) {
            comps[1] = ours ? json{{"type", "ObjectEnableTrigger"},
                                   {"m_activedDistance", 2.5},
                                   {"m_Object", {{"ref", name + "/marker"}}},
                                   {"m_toEnable", true},
                                   {"m_reStateInDisActive", true}}
                            : json{{"type", "BenchBareTrigger"}, {"m_radius", 2.5}};
            t["children"] = {{{"name", "marker"}, {"active", false}, {"components", {comps[0]}}}};
        } else if (!ours) {
            comps[1] = {{"type", "BenchBareTrigger"}, {"m_radius", 3}};
        }
        children.push_back(t);
    }
    map["children"] = children;
    if (!ours) keepEngineComponents(map);
    return map;
}

// The bytes the heap hands out now: the small blocks and the mapped large ones.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

double megabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field)) return std::stod(line.substr(std::strlen(field))) / 1024;
    return 0;
}

// The game's world shell, headless, as the program has it on a field map: the start-up data, the main
// camera with its darkness, the view manager and the game controller with the game running.
class Shell {
public:
    engine::Engine eng{engine::App::assetPath()};
    double mapBytes = 0;  // the heap the map took, with its first two seconds played

    explicit Shell(bool ours, const Counts& n = {}) {
        engine::log::setConsoleEnabled(std::getenv("BENCH_LOG") != nullptr);
        registerTypes();
        game::resetProcess();
        engine::App::setPersistentDataPath(data_);
        engine::App::setLanguageOverride("en");
        engine::Options headless;
        headless.headless = true;
        if (n.drawn) headless.screenshot = data_ / "unused.png";
        engine::installSystems(eng, headless);
        kro::Random::seed(7);
        if (ours) {
            kro::Common::GameLoader::initData();
            kro::Global::mCurSavePath = kro::Global::mSavePath[0];
            auto* cam = eng.createObject("Main Camera");
            cam->setTag("MainCamera");
            cam->addComponent<engine::Camera>();
            cam->addComponent<engine::AudioSource>();
            cam->addComponent<MianCamera>();
            cam->addComponent<DarkEffect>();
            kro::Global::m_runingMode = kro::Game_RuningMode_Edit;  // a view manager without the title screen
            eng.createObject("UIManager")->addComponent<kro::UI::UIManager>();
            kro::Global::m_runingMode = kro::Game_RuningMode_Release;
            control_ = eng.createObject("GameControl")->addComponent<GameControl>();
            eng.step(1.0f / 60);
        }
        const auto tmpl = engine::Template::parse(busyMap(ours, n).dump(), "busy CaveOutSide", "CaveOutSide", false);
        if (!tmpl) throw std::runtime_error("the busy map is not a valid template");
        g_player = eng.createObject("role");
        g_player->setTag("Player");
        g_player->addComponent<engine::Rigidbody2D>()->m_bodyType = engine::BodyType::Kinematic;
        g_player->addComponent<engine::CircleCollider2D>()->m_radius = 0.3f;
        const size_t heapBefore = heapInUse();
        engine::GameObject* map = eng.instantiate(*tmpl);
        if (ours) {
            auto* script = map->getComponent<MapScript>();
            script->m_PlayerRole.reset(g_player);
            control_->attachMap(script);
            control_->setCurMap("CaveOutSide");
            control_->setGameState(Game_State_runing);
        }
        walk();
        for (int i = 0; i < 120; ++i) frame();  // two seconds: every monster awake and about its business
        mapBytes = static_cast<double>(heapInUse()) - static_cast<double>(heapBefore);
    }
    ~Shell() {
        g_player = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // The player walks a loop through the map at running pace (a lap in 20 s) and is never worn down.
    void frame() {
        walk();
        PlayerData::m_curHp = 1000;
        eng.step(1.0f / 60);
    }

private:
    void walk() {
        const float a = static_cast<float>(eng.time().time) * 0.314f;
        g_player->transform().setPosition({11 * std::cos(a), 4 * std::sin(a), 0});
    }

    const std::filesystem::path data_ = std::filesystem::temp_directory_path() / "ashvale-field-map-bench";
    GameControl* control_ = nullptr;
};

// One frame of a measured loop, kept out of line so that a profiler can count those frames alone:
// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*measuredFrame*' ...
[[gnu::noinline]] void measuredFrame(Shell& shell) { shell.frame(); }

void runMap(benchmark::State& state, bool ours) {
    Shell shell(ours);
    for (auto _ : state) measuredFrame(shell);
    if (ours) {
        // What the monsters were doing at the end: not parked far from the player, and chasing or biting.
        int awake = 0, hunting = 0;
        for (monsterAI* ai : shell.eng.findObjectsOfType<monsterAI>()) {
            awake += !ai->m_disActivebyDistance;
            hunting += ai->CurState() == MonsterAI_State_zhiuji || ai->CurState() == MonsterAI_State_attack;
        }
        state.counters["awake"] = awake;
        state.counters["hunting"] = hunting;
    }
    state.counters["rss_MB"] = megabytes("VmRSS:");
    state.counters["peak_MB"] = megabytes("VmHWM:");
}

void BM_FieldMapFrame50Monsters(benchmark::State& state) { runMap(state, true); }
BENCHMARK(BM_FieldMapFrame50Monsters)->Unit(benchmark::kMillisecond);

void BM_BareEngineFrameSameObjects(benchmark::State& state) { runMap(state, false); }
BENCHMARK(BM_BareEngineFrameSameObjects)->Unit(benchmark::kMillisecond);

// The busy map drawn offscreen at 960 x 540 each frame, the darkness over it.
void BM_FieldMapDrawnFrame(benchmark::State& state) {
    Counts drawn;
    drawn.drawn = true;
    Shell shell(true, drawn);
    // The frames that draw the settled images (the ground's, the sprites' at their sizes) are not counted:
    // the frame to hold is the one the map then draws again and again.
    for (int i = 0; i < 3; ++i) shell.frame();
    for (auto _ : state) measuredFrame(shell);
}
BENCHMARK(BM_FieldMapDrawnFrame)->Unit(benchmark::kMillisecond);

// One count raised, the others as in the busy map; see the top of the file.
void runScaled(benchmark::State& state, int Counts::*which) {
    Counts none;
    none.*which = 0;
    double baseBytes = 0;
    {
        Shell base(true, none);
        baseBytes = base.mapBytes;
    }
    Counts n;
    n.*which = static_cast<int>(state.range(0));
    Shell shell(true, n);
    const double bytes = shell.mapBytes;
    for (auto _ : state) measuredFrame(shell);
    const double count = static_cast<double>(state.range(0));
    // Seconds of the frame per object: the frame's time divided by the count.
    state.counters["per_object"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_object"] = (bytes - baseBytes) / count;
    state.counters["rss_MB"] = megabytes("VmRSS:");
}

void BM_FieldMapMonsters(benchmark::State& state) { runScaled(state, &Counts::monsters); }
BENCHMARK(BM_FieldMapMonsters)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_FieldMapTriggers(benchmark::State& state) { runScaled(state, &Counts::triggers); }
BENCHMARK(BM_FieldMapTriggers)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FieldMapTeammates(benchmark::State& state) { runScaled(state, &Counts::teammates); }
BENCHMARK(BM_FieldMapTeammates)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
