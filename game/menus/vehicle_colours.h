#pragma once
// Vehicle colours: the picker stores a colour index per vehicle and repaints
// the player's vehicle; the loader paints a vehicle in its stored colour when
// it starts.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class ColorPicker : public Behaviour {
public:
    std::vector<Color> Colors;
    // The vehicles on show beside the picker (the menu's strip): the ones
    // whose loader is for the vehicle being customised repaint at once too.
    std::vector<ObjectRef> vehicles;
    // One button a colour, in the order of Colors, and the ring that marks
    // the colour the vehicle being customised wears.
    std::vector<ObjectRef> swatches;
    ObjectRef marker;

    void Start() override;
    // The vehicle being customised changes with the one on show.
    void Update() override;
    void SetColor(int id);

    static void Describe(TypeInfo<ColorPicker>& t);

private:
    void Mark(int vehicle);
    int marked_ = -1;  // the vehicle the marker was last placed for
};

class ColorLoader : public Behaviour {
public:
    std::vector<Color> Colors;   // the same index means the same colour as in the picker
    ObjectRef mat;               // the body whose material `slot` is painted
    std::string CarID;           // this vehicle's number, as text
    // More bodies painted alike, on their first material.
    std::vector<ObjectRef> parts;
    int slot = 0;
    // The colour painted when the vehicle has none stored; -1 keeps the
    // body's own paint, so a vehicle looks as it always did until the player
    // picks a colour for it.
    int Default = 0;
    // A body several vehicles share (the level's bike stands for both menu
    // bikes): this loader paints only while the vehicle chosen is its own.
    bool ridden = false;
    // For the runner and tests: the colour index it last painted, -1 for none.
    int painted = -1;

    static constexpr int kStoredColours = 8;  // stored indices 0 to 7 are painted

    void Start() override;
    // Paints the body; false when there is no body to paint.
    bool Paint(const Color& c);
    // The colour this vehicle wears by the store: its index, or -1 for none
    // (no colour stored and no default, or a stored value refused).
    int StoredColour() const;

    static void Describe(TypeInfo<ColorLoader>& t);
};

// The key of a vehicle's colour: "CarColor" + its number.
std::string CarColorKey(std::string_view vehicle);

}  // namespace rm
