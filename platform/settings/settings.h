#pragma once
// The persistent key-value store of integers, floats and strings that holds
// the player's progress between runs. Booleans are the integers 1 and 0.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rm {

using SettingValue = std::variant<int, float, std::string>;

class Settings {
public:
    virtual ~Settings() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // A missing key, or a key holding another type, reads as the default.
    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;
    virtual std::optional<SettingValue> Get(std::string_view key) const = 0;
    // Every key held now, unsaved writes included, in key order.
    virtual std::vector<std::string> Keys() const = 0;

    // A write holds at once for every read that follows; it reaches the disk
    // with the other writes of its frame once Commit hands them over.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Saves every write made since the last commit in one transaction, with
    // one sync, so a frame costs at most one; a store may do so on a thread
    // of its own and tell of it at a later commit. The engine commits at the
    // end of every frame. Writes the disk refuses stay held for the run, and
    // are tried again at the next commit.
    virtual void Commit() = 0;
    // Commit, then wait until every write made so far is on disk or refused,
    // and tell the observers of it now. The engine does so when the player
    // leaves the game or closes it; a store that saves as it commits has
    // nothing to wait for.
    virtual void Flush() { Commit(); }

    // True only when the stored integer is 1; a missing key reads as def.
    bool GetBool(std::string_view key, bool def = false) const {
        return HasKey(key) ? GetInt(key, 0) == 1 : def;
    }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

    // Told of every write and delete once it is saved (value empty on a
    // delete), on the thread that commits, in the order saved; the engine
    // traces them.
    using Observer = std::function<void(std::string_view key, const std::optional<SettingValue>& value)>;
    void SetObserver(Observer o) { observer_ = std::move(o); }

    // Told when saving stops working, with the reason in plain words and the
    // place it could not be saved, and told again with an empty reason once
    // it works again. Nothing is said in between, however many writes fail.
    using SavingObserver = std::function<void(std::string_view reason, std::string_view where)>;
    void SetSavingObserver(SavingObserver o) { savingObserver_ = std::move(o); }

protected:
    void Notify(std::string_view key, const std::optional<SettingValue>& v) const {
        if (observer_) observer_(key, v);
    }
    void NotifySaving(std::string_view reason, std::string_view where) const {
        if (savingObserver_) savingObserver_(reason, where);
    }

private:
    Observer observer_;
    SavingObserver savingObserver_;
};

}  // namespace rm
