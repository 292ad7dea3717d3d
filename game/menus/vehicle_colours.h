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

    void SetColor(int id);

    static void Describe(TypeInfo<ColorPicker>& t);
};

class ColorLoader : public Behaviour {
public:
    std::vector<Color> Colors;   // the same index means the same colour as in the picker
    ObjectRef mat;               // the body whose first material is painted
    std::string CarID;           // this vehicle's number, as text

    static constexpr int kStoredColours = 8;  // stored indices 0 to 7 are painted

    void Start() override;
    // Paints the body; false when there is no body to paint.
    bool Paint(const Color& c);

    static void Describe(TypeInfo<ColorLoader>& t);
};

// The key of a vehicle's colour: "CarColor" + its number.
std::string CarColorKey(std::string_view vehicle);

}  // namespace rm
