// Any bytes as the player's settings.db: the store opens (setting a damaged
// file aside) and every key the game reads is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/sqlite_settings.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the whole run, removed when the fuzzer exits.
class StoreDir {
public:
    StoreDir() {
        // Memory-backed when the machine has it: every input is a file written and synced.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "rm-fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~StoreDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Keys as the game writes them, and a few it never does.
const char* const kKeys[] = {"LEVEL_1_LOCKED", "LEVEL_2_LOCKED", "LEVEL_12_LOCKED", "JETSKI3", "USER_NAME",
                             "FIRST",          "sound",          "",               "k\xff\xfe", "LEVEL_1_LOCKED "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const StoreDir store;
    const fs::path& dir = store.path();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    {
        std::ofstream out(dir / "settings.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto opened = rm::SqliteSettings::Open(dir.string());
    if (!opened.store) return 0;
    rm::Settings& s = *opened.store;
    for (const char* k : kKeys) {
        (void)s.HasKey(k);
        (void)s.GetInt(k, -1);
        (void)s.GetFloat(k, -1.0f);
        (void)s.GetString(k, "none");
        (void)s.Get(k);
        (void)s.GetBool(k, true);
    }
    return 0;
}
