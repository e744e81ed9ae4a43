// What the player state asks of the running game: whether a game runs, whether the player is at home,
// the grant of a bought shop pack, the teammates' own files beside a full save, and the tutorial's
// steps that tasks and lessons move on. The state layer
// owns this interface and calls only it; the game installs the world's side at start-up
// (game::installGameLinks), which answers from the game controller (GameControl) and the teammate
// registry (TeammateManager). Until then no game runs: the drains rest, pending purchases wait. The
// drains also rest while the controller has not started a game (the title screen, the loading chain).
//
//   if (PlayerWorld::current().isAtHome()) ...
#pragma once

#include <cstdint>
#include <memory>

class PlayerWorld {
public:
    virtual ~PlayerWorld() = default;

    // A game runs: its controller has finished starting it (not on the title screen, nor while the
    // game loads).
    virtual bool isRunning() const = 0;
    // A bought pack can be granted: the scene has its game controller (a save is loaded before the game
    // starts).
    virtual bool canGrantPurchases() const = 0;
    // The current map is a home map (GameControl::isInHome); false while no game runs.
    virtual bool isAtHome() const = 0;
    // Grants a bought shop pack (GameControl::buySuccess); asked only while a game runs.
    virtual void grantPurchase(int32_t shopId) = 0;
    // Writes every teammate's own file into the current slot folder (TeammateManager::saveTeammate).
    virtual void saveTeammates() = 0;
    // The tutorial's steps; by default nothing happens.
    // The way to the boat at the end of the tutorial is open: the HUD's bag button and the current
    // map's "arrow" show.
    virtual void showWayToTheBoat() {}
    // The tutorial's last task is done: the HUD hides and the passage to the ship cinematic starts.
    virtual void startShipPassage() {}
    // A lesson was marked done; the tutorial's director, when one runs, moves on.
    virtual void lessonDone(int32_t /*lesson*/) {}

    // The installed world side; one where no game runs until the game installs its own.
    static PlayerWorld& current();
    // Replaces the installed side; null puts back the one where no game runs.
    static void install(std::unique_ptr<PlayerWorld> world);
};
