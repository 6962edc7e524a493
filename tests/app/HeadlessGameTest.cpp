/*
 * Writes a store file through PlayerPrefs before a headless run of the game starts from it.
 */
#include "HeadlessGameTest.h"

#include "platform/core/Debug.h"
#include "platform/store/PlayerPrefs.h"

namespace apptest {

void HeadlessGameTest::PrepareStore(const std::vector<std::pair<std::string, int>>& keys) {
    engine::Debug::SetEcho(false);
    engine::PlayerPrefs::ResetForTests();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir + "/store.db"));
    for (const auto& [key, value] : keys) engine::PlayerPrefs::SetInt(key, value);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Closed so that the game's own process opens a finished file.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::ResetForTests();
}

}  // namespace apptest
