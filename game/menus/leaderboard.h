#pragma once
// The eight-row leaderboard: the shared lists of Ranking_list, filled from
// the player's stored best runs, and BOARD, which writes them into the
// "rank1".."rank8" and "name1".."name8" rows (and, where a board has them,
// "level", "time" and "stars" rows) when it starts.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class Settings;

// A text slot that may never have been set; an unset slot is not the empty text.
using TextSlot = std::optional<std::string>;

template <>
struct FieldTraits<TextSlot> {
    static constexpr FieldKind kind = FieldKind::String;
    static nlohmann::json Get(const TextSlot& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }
    static std::string Set(TextSlot& v, const nlohmann::json& j, const RefResolver&) {
        if (j.is_null()) {
            v.reset();
            return {};
        }
        if (!j.is_string()) return "a string or null";
        v = j.get<std::string>();
        return {};
    }
};
class Ranking_list : public Behaviour {
public:
    static constexpr std::size_t kRows = 8;
    using Slots = std::array<TextSlot, kRows>;
    // Shared by every board for the life of the process.
    static Slots& RANKS_();
    static Slots& NAMES_();
    // The run in each row: "Level 3", "0:42.37", "★★☆".
    static Slots& LEVELS_();
    static Slots& TIMES_();
    static Slots& STARS_();

    // The stored best runs, best first, one a row, under the player's name.
    // With none stored the lists are left as they are.
    static void FillFromStore(const Settings& s);
    // What stands in for the name of a player who gave none.
    static constexpr const char* kNoName = "PLAYER";

    static void Describe(TypeInfo<Ranking_list>&) {}
};

class BOARD : public Behaviour {
public:
    std::vector<TextSlot> RANKS_ = std::vector<TextSlot>(Ranking_list::kRows);
    std::vector<TextSlot> NAMES_;

    void Start() override;
    void SetData();
    // Fills the board again from the store, as when it starts.
    void Refresh();

    static void Describe(TypeInfo<BOARD>& t);

private:
    void SetRow(const char* prefix, std::size_t row, const std::string& text);
};

}  // namespace rm
