#pragma once
// A scripted rider for playthroughs: it rides the player's current vehicle
// toward a scene object the way a player would, by holding and letting go of
// the vehicle's on-screen ride buttons, never by moving the vehicle. It
// steers toward the object, eases off for sharp turns and for the stop, and
// ends within reach of the object or when its time is up.
#include <functional>
#include <string>

namespace rm {

class Engine;
class Scene;
class SceneObject;

// Close enough to count as there, in ground units.
inline constexpr float kDriveReach = 3.0f;
// How long drive rides when the script gives no time.
inline constexpr float kDefaultDriveSeconds = 30.0f;

struct DriveReport {
    bool reached = false;
    float distance = -1.0f;  // ground distance at the end; negative with no vehicle or object
    float seconds = 0.0f;
    std::string stopped;     // why it ended early, or empty
};

// The player's vehicle: the active object tagged "myCar", or null.
SceneObject* PlayerVehicle(const Scene& scene);

// Ground (x, z) distance from the player's vehicle to the object; negative
// when there is no vehicle.
float DistanceFromPlayer(const Scene& scene, const SceneObject& target);

// The same ride a frame at a time, for a caller that runs the frames itself
// and may stop between them (the runner in a web page does): Steer looks,
// decides and holds the buttons for the next frame, or says the ride is over;
// Rode notes that the frame ran; Finish lets go of every button.
class RideDriver {
public:
    RideDriver(Engine& engine, std::string path, float seconds, float frameTime);
    bool Steer();
    void Rode();
    DriveReport Finish();

private:
    Engine& engine_;
    std::string path_;
    float frameTime_;
    long frames_;
    long frame_ = 0;
    const Scene* started_;
    float stillFor_ = 0.0f, backingFor_ = 0.0f;
    int tries_ = 0;
    DriveReport report_;
};

// Rides toward the object at `path` for at most `seconds` (frames of
// `frameTime` each), running `frame` once per frame. Every button it held is
// let go before it returns.
DriveReport DriveToward(Engine& engine, const std::string& path, float seconds, float frameTime,
                        const std::function<void()>& frame);

// One line for the script's output: where the ride ended and why.
std::string DescribeDrive(const std::string& path, const DriveReport& r);

}  // namespace rm
