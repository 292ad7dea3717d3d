#pragma once
// What the objective behaviours share: who touched them (by tag, or the
// player's own vehicle), how fast a vehicle goes, whether the run is still
// open, and the game-over request every fail path ends in.
#include <string_view>

#include "game/levelrun/scene_steps.h"
#include "platform/scene/component.h"

namespace rm {

class Behaviour;
class GameManager;

namespace objective_steps {

// The object of the contact that carries the tag: the other collider's own
// object, else the object of the body it belongs to; null when neither does.
SceneObject* Tagged(const Contact& c, std::string_view tag);
// Whether the contact is the player's vehicle: the other collider's body (or
// the collider's object when it has none), or an object above it, is tagged
// "myCar" or "JET".
bool IsPlayerVehicle(const Contact& c);

// The speed reading of a vehicle's controller (motorbike or car); a plain
// body reads as its speed in the same units; 0 with neither.
float VehicleSpeed(const SceneObject* vehicle);

// Not won, not paused and not over by time: a loss may still be declared.
bool RunOpen(const GameManager& g);

// Disables the button of "PauseBtn"; with hide, its renderer too.
void DisablePauseButton(const Behaviour& self, bool hide = false);
void EnablePauseButton(const Behaviour& self);

// Records that the game-over dialog has been asked for, ends the run, takes
// the pause button away and asks the controller for the dialog.
void AskGameOver(const Behaviour& self);
// The dialog alone, through the controller on "GamePlay" (if any).
void ShowGameOverDialog(const Behaviour& self);

// Sets the first material colour of the object's renderer.
void Paint(SceneObject* o, const Color& c);

}  // namespace objective_steps
}  // namespace rm
