// The registry of the running game's teammate objects, keyed by the resource path of each teammate's
// template: it creates them, saves them all, hides them and places them at home. One instance, made on
// first use.
//
// So far it holds what the player save asks of it; the teammates themselves join it with the actors'
// own code.
//
//   TeammateManager::saveTeammate();   // after every full player save
#pragma once

class TeammateManager {
  public:
    // Writes every registered teammate's own file into the current slot folder. No teammate is
    // registered yet, so there is nothing to write.
    static void saveTeammate();
};
