// The preference store's file as found on disk: whatever it holds, opening it never crashes, never
// writes over it in place, and a save that succeeds reads back.
#include <filesystem>
#include <fstream>

#include "engine/core/prefs.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
std::filesystem::path Folder() {
    return std::filesystem::path(engine::files::DataFolder()) / "prefs";
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    engine::Prefs::SetBusyTimeout(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::string path = (Folder() / "prefs.db").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    if (engine::Prefs::Open(path)) {
        (void)engine::Prefs::GetInt("levelGlimva21");
        (void)engine::Prefs::GetString("SelectedLanguageCode");
        engine::Prefs::SetInt("fuzz.check", 42);
        if (engine::Prefs::Save()) {
            engine::Prefs::CloseWithoutSave();
            FUZZ_CHECK(engine::Prefs::Open(path));
            FUZZ_CHECK(engine::Prefs::GetInt("fuzz.check") == 42);
        } else {
            // A file whose table refuses the write (its own constraints): the change waits.
            FUZZ_CHECK(engine::Prefs::PendingChanges() > 0);
        }
    }
    engine::Prefs::CloseWithoutSave();
    // A damaged file was kept whole beside the fresh store.
    if (std::filesystem::exists(path + ".unreadable"))
        FUZZ_CHECK(std::filesystem::file_size(path + ".unreadable") == size);
    return 0;
}
