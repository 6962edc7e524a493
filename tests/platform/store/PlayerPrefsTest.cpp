/*
 * Checks a typed key-value store kept in an SQLite file: what survives a save, a restart or a
 * killed process, and what happens when the file is damaged, foreign, read-only or missing. The
 * store is static, so the fixture resets it around each of its tests and gives it a path in a new
 * temporary folder. Most checks set values, save, restart and read them back, which proves that
 * they came from the file. Error lines in the debug log are counted as well, since a problem has
 * to be reported once and not again at each later call.
 */
#include "platform/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing a missing file with expected
// content fails instead of throwing.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on a file with a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text is copied before SQLite frees it, and the connection is closed before the check
    // below, because a failed ASSERT returns from this function at once. It does not end the
    // calling test.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

fs::path WithSuffixForTest(const fs::path& p, const char* suffix) {
    fs::path r = p;
    // += joins without a separator, so "store.db" and "-wal" give "store.db-wal"; the / operator
    // would give a file inside a folder.
    r += suffix;
    return r;
}

// "i0", "f3": a key per entry of a table.
std::string Numbered(char prefix, size_t i) {
    std::string key(1, prefix);
    key += std::to_string(i);
    return key;
}

// Counts the error lines logged since the last ClearLines; warnings and plain messages are left
// out.
int ErrorLines() {
    int n = 0;
    for (const LogLine& line : Debug::Lines()) n += line.type == LogType::Error ? 1 : 0;
    return n;
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : _name(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // name is kept as a bare pointer and must outlive the guard, which string literals do.
        if (const char* v = std::getenv(name)) _old = v;
    }
    ~EnvGuard() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    void Set(const char* value) {
        if (value) setenv(_name, value, 1);
        else unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable was not set at all, which differs from being set to an empty text:
    // the first is undone with unsetenv, the second with setenv.
    std::optional<std::string> _old;
};

// Every test gets a fresh folder of its own and a store opened there, never the user's file.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store and the log are static and may still hold what an earlier test in the same
        // process left.
        PlayerPrefs::ResetForTests();
        Debug::ClearLines();
        // mkdtemp replaces the six X in place with a unique ending, so it needs a writable buffer,
        // and the same string then holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "deadline-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir / "store.db";
    }
    void TearDown() override {
        // The store is dropped before its folder is deleted, so that it does not keep a file open
        // there.
        PlayerPrefs::ResetForTests();
        // With an error code, remove_all reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Runs `checks` where file permissions bind: as the user "nobody" in a child process when
    // the tests run as root (the child's failures are reported there and fail this test), else
    // right here. False when the child cannot give up root.
    bool AsUnprivilegedUser(const std::function<void()>& checks) {
        if (geteuid() != 0) {
            checks();
            return true;
        }
        constexpr uid_t kNobody = 65534;
        // An exit code of its own, apart from the 0 and 1 that report how the checks went.
        constexpr int kCannotDrop = 77;
        // Text still in the buffer would be copied by the fork and printed twice, once by each
        // process.
        std::fflush(stdout);
        pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            // The order matters: changing the owner, the groups and the group id needs root, so
            // the user id goes last. The folder changes hands because mkdtemp opens it to its
            // owner alone, and the child must create files in it.
            if (chown(dir.c_str(), kNobody, kNobody) != 0 || setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
                setuid(kNobody) != 0)
                _exit(kCannotDrop);
            checks();
            std::fflush(stdout);
            // The child's failures live in its own memory, so the exit code is what carries them
            // to the parent. _exit also keeps the child from running the remaining tests, but it
            // flushes nothing, hence the fflush before it.
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child) return false;
        if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the checks run as user nobody failed (see above)";
        return true;
    }

    // Closes and opens the same file again, as a new run of the game would.
    void Restart() {
        // Close saves what is pending and ResetForTests then forgets values and path, so what is
        // read after Open comes from the file. It opens the fixture's path, whatever file was open
        // before.
        PlayerPrefs::Close();
        PlayerPrefs::ResetForTests();
        ASSERT_TRUE(PlayerPrefs::Open(path));
    }

    fs::path dir;
    // Just a name after SetUp; no file exists there until a test writes one or opens the store.
    fs::path path;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestart) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("currentLevel", 7);
    PlayerPrefs::SetFloat("sensivitySliderSensivitySetup", 0.35f);
    PlayerPrefs::SetString("dragImages0NewMobileUISetup", "12.5:-3");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("sensivitySliderSensivitySetup"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("dragImages0NewMobileUISetup"), "12.5:-3");
}

TEST_F(PlayerPrefsTest, CloseSavesPendingChanges) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("isChapter1Done", 1);
    // No Save comes before this, so the value reaches the file through the Close inside Restart.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("isChapter1Done"), 1);
}

TEST_F(PlayerPrefsTest, UseAfterCloseReopensTheSameFile) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Close();
    // No Open comes before this read: the store remembers its path across Close and opens it again
    // by itself. ResetForTests, in contrast, forgets the path.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::file(), path);
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveAProcessKilledAfterSave) {
    // The fork comes before any Open, because an SQLite connection must not be carried into
    // another process. Parent and child each open the file for themselves.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child saves, changes more, and dies without closing anything.
        if (!PlayerPrefs::Open(path)) _exit(2);
        PlayerPrefs::SetInt("currentLevel", 4);
        PlayerPrefs::SetString("name", "saved");
        if (!PlayerPrefs::Save()) _exit(3);
        PlayerPrefs::SetInt("currentLevel", 5);
        PlayerPrefs::SetInt("unsaved", 1);
        // SIGKILL cannot be caught, so no destructor or exit handler can still write the 5 or the
        // unsaved key. The exit codes 2, 3 and 4 tell a failed open, a failed save and a missed
        // signal apart in the message below.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "saved");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerPrefsTest, ChangesAfterTheLastSaveAreLostWhenTheStoreIsDropped) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("deletedLater", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // One pending change of each kind follows: an overwrite, a deletion and a new key. The drop
    // must undo all three, back to the state of the last Save.
    PlayerPrefs::SetInt("kept", 10);
    PlayerPrefs::DeleteKey("deletedLater");
    PlayerPrefs::SetInt("new", 3);
    PlayerPrefs::ResetForTests();  // as a crash would
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("deletedLater"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
}

TEST_F(PlayerPrefsTest, MissingKeysReadTheirDefaults) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
}

TEST_F(PlayerPrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 1.5f);
    // A text that looks like a number, to show that GetInt and GetFloat do not parse strings.
    PlayerPrefs::SetString("string", "12");
    // The first pass reads values just set and the second reads them from the file, so the type
    // must be stored along with the value. Otherwise the int 5 could come back as 5.0f instead of
    // the default -1.0f.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
        EXPECT_TRUE(PlayerPrefs::HasKey("int") && PlayerPrefs::HasKey("float") && PlayerPrefs::HasKey("string"));
        ASSERT_TRUE(PlayerPrefs::Save());
        Restart();
    }
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("k", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("k", "text");
    // The type changes at once in memory, before the save; the same check after the restart covers
    // the row in the file.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(PlayerPrefsTest, ExtremeNumbersRoundTripExactly) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const std::vector<int> ints = {0, 1, -1, INT_MAX, INT_MIN};
    // FLT_TRUE_MIN is the smallest number above zero, below the normal range. 16777217 is 2^24 +
    // 1, which a float cannot hold, so the literal itself already rounds to 16777216 and that is
    // the value to get back.
    const std::vector<float> floats = {0.1f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e-30f,
                                       INFINITY, -INFINITY, 16777217.0f};
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt(Numbered('i', i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat(Numbered('f', i), floats[i]);
    // Kept out of the table because NaN has many bit patterns and SQLite turns a bound NaN into
    // NULL; the test asks just for some NaN, not for the same bits.
    PlayerPrefs::SetFloat("nan", NAN);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    // The default 42 is not among the stored values, so a lost key shows up even where the
    // expected number is 0.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt(Numbered('i', i), 42), ints[i]);
    // Compared as bits, because == would take 0.0f for -0.0f and miss a lost sign.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(Numbered('f', i), 42.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 42.0f)));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKey) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must leave the other pending changes and the next save
    // undisturbed.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

TEST_F(PlayerPrefsTest, DeleteAllRemovesEveryKeyButLaterSetsStay) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("c", 3);  // never saved, gone with the rest
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a") || PlayerPrefs::HasKey("b") || PlayerPrefs::HasKey("c"));
    // Set after DeleteAll but before the save, so both are pending together. The save has to clear
    // the old rows first and write this one afterwards, or the new key would be lost with the
    // rest.
    PlayerPrefs::SetInt("after", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a") || PlayerPrefs::HasKey("b") || PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 4);
}

TEST_F(PlayerPrefsTest, KeysListsEveryStoredKeySortedWithItsTypedValue) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // The keys are set in the order b, c, a, so the sorted list below cannot come from the order
    // of setting.
    PlayerPrefs::SetString("b", "text");
    PlayerPrefs::SetFloat("c", 0.25f);
    PlayerPrefs::SetInt("a", 7);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "b", "c"}));
    using Value = std::variant<int, float, std::string>;
    // The comparison covers the type as well as the number: an optional holding the float 7 would
    // not equal one holding the int 7.
    EXPECT_EQ(PlayerPrefs::GetValue("a"), std::optional<Value>(7));
    EXPECT_EQ(PlayerPrefs::GetValue("b"), std::optional<Value>(std::string("text")));
    EXPECT_EQ(PlayerPrefs::GetValue("c"), std::optional<Value>(0.25f));
    EXPECT_FALSE(PlayerPrefs::GetValue("gone").has_value());
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, KeysAndTextsWithSqlMetacharactersAreStoredVerbatim) {
    // The position in this list gives the value stored below, index plus 100, so a new entry
    // belongs at the end. The key with a zero byte needs its length spelled out, since a plain
    // literal would stop after "a".
    const std::vector<std::string> keys = {
        "'", "\"", "''", "'; DROP TABLE prefs; --", "a' OR '1'='1", "%", "_", "a%", "\\", "key with spaces",
        "ключ", "鍵", "", std::string("a\0b", 3), "a", std::string(5000, 'k'), "line\nbreak", "?1", "NULL"};
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (size_t i = 0; i < keys.size(); ++i) {
        PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 100);
        // The suffix makes a second key, so each text is tried both as part of a key and as part
        // of a value.
        PlayerPrefs::SetString(keys[i] + "#text", keys[i] + "'); DELETE FROM prefs; --");
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<int>(i) + 100);
        EXPECT_EQ(PlayerPrefs::GetString(keys[i] + "#text"), keys[i] + "'); DELETE FROM prefs; --");
    }
    // The key of a, a zero byte and b must not turn up with the zero byte dropped or with its
    // first part cut off.
    EXPECT_FALSE(PlayerPrefs::HasKey("ab"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Taken literally this removes one key; taken as a LIKE pattern it would match them all. "a%"
    // has index 7 and "a" index 14, hence 107 and 114 below.
    PlayerPrefs::DeleteKey("%");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("%"));
    EXPECT_EQ(PlayerPrefs::GetInt("a%", -1), 107);
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), 114);
}

// A valid SQLite file whose content is not a store of ours.
std::string ForeignDatabase(const fs::path& scratch, const char* sql) {
    // RunSql closes its connection before returning, so the bytes read next are the finished file.
    RunSql(scratch, sql);
    return ReadBytes(scratch);
}

// One bad file as a test parameter. The name becomes part of the test's name, so it must be unique
// in its table and made of letters and digits.
struct CorruptCase {
    const char* name;
    // A plain function pointer, so the lambdas in the tables cannot capture anything. The scratch
    // path is for the cases that let SQLite build the file first.
    std::string (*make)(const fs::path& scratch);
};

const CorruptCase kCorruptCases[] = {
    {"Garbage",
     [](const fs::path&) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         return bytes;
     }},
    {"Text", [](const fs::path&) { return std::string("currentLevel=3\nMusicOn=1\n"); }},
    {"FewBytes", [](const fs::path&) { return std::string("\x01\x02\x03", 3); }},
    {"SqliteHeaderThenGarbage",
     [](const fs::path&) {
         // Fifteen characters and a zero byte make the 16-byte signature of an SQLite file. The
         // zero is added by hand because the literal would end at it. What follows is no valid
         // header, so a check of the signature alone would let this file pass.
         std::string bytes = "SQLite format 3";
         bytes.push_back('\0');
         bytes.resize(8192, '\xAB');
         return bytes;
     }},
    {"TableOfAnotherLayout",
     [](const fs::path& scratch) {
         return ForeignDatabase(scratch, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 1);");
     }},
    {"ViewNamedLikeTheTable",
     [](const fs::path& scratch) { return ForeignDatabase(scratch, "CREATE VIEW prefs AS SELECT 1 AS x;"); }},
    {"TruncatedStore",
     [](const fs::path& scratch) {
         // Small pages and 200 rows of over 100 bytes spread the table over some twenty pages or
         // more. The page size must be set before the first table is created.
         std::string sql = "PRAGMA page_size=1024; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);";
         for (int i = 0; i < 200; ++i)
             sql += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', 'string', '" + std::string(100, 'v') + "');";
         std::string bytes = ForeignDatabase(scratch, sql.c_str());
         // The header is intact, but half of the pages it counts are gone.
         bytes.resize(bytes.size() / 2);
         return bytes;
     }},
};

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsCorruptTest, CorruptFileIsReportedOnceKeptAsideAndReplaced) {
    // The file is built under another name, so that the store's path holds exactly these bytes and
    // nothing SQLite made beside them.
    const std::string bytes = GetParam().make(dir / "scratch.db");
    WriteBytes(path, bytes);

    // Open still succeeds, because a new store takes the place of the bad file.
    EXPECT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(ErrorLines(), 1);
    ASSERT_FALSE(Debug::Lines().empty());
    EXPECT_NE(Debug::Lines().back().message.find(path.string()), std::string::npos) << Debug::Lines().back().message;
    const fs::path aside = dir / "store.db.corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    // Comparing inside EXPECT_TRUE prints the short message on failure, where EXPECT_EQ would
    // print thousands of raw bytes.
    EXPECT_TRUE(ReadBytes(aside) == bytes) << "the copy kept aside differs from the bad file";

    // The fresh store is empty and works across a restart without further complaint.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("currentLevel", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    // The log has not been cleared since the first Open, so this shows that the restart added no
    // error.
    EXPECT_EQ(ErrorLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsCorruptTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A macro and not a constant, so that the compiler can join it with the literals written after it.
// It must keep its final semicolon, as more SQL follows directly.
#define OUR_TABLE "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"

// Sound SQLite files that are not stores of ours: another program's database, or our table
// beside other things or declared otherwise (a REAL value column turns saved integers into
// floats, which a later start would skip).
const CorruptCase kForeignCases[] = {
    {"AnotherProgramsDatabase",
     [](const fs::path& scratch) {
         return ForeignDatabase(scratch, "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
                                         "INSERT INTO users VALUES (1, 'ada');");
     }},
    {"OurTableBesideAnother",
     [](const fs::path& scratch) {
         return ForeignDatabase(scratch, OUR_TABLE "INSERT INTO prefs VALUES ('currentLevel', 'int', 3);"
                                                   "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');");
     }},
    {"ValueDeclaredReal",
     [](const fs::path& scratch) {
         return ForeignDatabase(scratch, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value REAL);"
                                         "INSERT INTO prefs VALUES ('currentLevel', 'int', 7);");
     }},
    {"KeyComparedWithoutCase",
     [](const fs::path& scratch) {
         // With this collation "Key" and "key" would be one row, while the store treats them as
         // two keys.
         return ForeignDatabase(scratch, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, type TEXT NOT NULL, value);");
     }},
    {"TriggerOnOurTable",
     [](const fs::path& scratch) {
         // This trigger empties the table after each insert, so saved values would vanish although
         // each statement succeeds.
         return ForeignDatabase(scratch, OUR_TABLE "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }},
};

// Takes the same kind of parameter as the corrupt files, but these open without an SQLite error,
// so it takes a look at the tables and their declarations to tell them from a store.
class PlayerPrefsForeignTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsForeignTest, ForeignDatabaseIsReportedOnceKeptAsideUnchangedAndReplaced) {
    const std::string bytes = GetParam().make(dir / "scratch.db");
    WriteBytes(path, bytes);

    EXPECT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Debug::Contains("is not a store of this game"));
    const fs::path aside = dir / "store.db.corrupt-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_TRUE(ReadBytes(aside) == bytes) << "the file kept aside was changed";

    // Two of the files hold a currentLevel row, with 3 and with 7; neither may be carried over
    // into the new store.
    EXPECT_FALSE(PlayerPrefs::HasKey("currentLevel"));
    PlayerPrefs::SetInt("currentLevel", 2);
    PlayerPrefs::SetFloat("sensivitySliderSensivitySetup", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("sensivitySliderSensivitySetup"), 0.5f);
    EXPECT_EQ(ErrorLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsForeignTest, ::testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, AnEmptyDatabaseIsTakenAsANewStore) {
    // Leaves a valid SQLite file with a header but no tables, which is not the same as a file of
    // zero bytes.
    RunSql(path, "CREATE TABLE scratch (x); DROP TABLE scratch;");
    EXPECT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("currentLevel", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 4);
    EXPECT_EQ(ErrorLines(), 0);
    EXPECT_FALSE(fs::exists(dir / "store.db.corrupt-1"));
}

TEST_F(PlayerPrefsTest, ASecondCorruptFileDoesNotOverwriteTheFirstCopy) {
    WriteBytes(path, "first bad file, long enough to be read as a header........................................");
    PlayerPrefs::Open(path);
    // Forgets the open store, so that the next Open reads the file written below. The first Open
    // had already put a fresh store at this path.
    PlayerPrefs::ResetForTests();
    WriteBytes(path, "second bad file, long enough to be read as a header.......................................");
    EXPECT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(ReadBytes(dir / "store.db.corrupt-1").substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(dir / "store.db.corrupt-2").substr(0, 6), "second");
}

TEST_F(PlayerPrefsTest, UnreadableRowsAreSkippedAndTheRestLoads) {
    // Two sound rows and three that cannot be used: a word where an int should be, 5000000000,
    // which is above the int limit of 2147483647, and a type name the store does not know.
    RunSql(path,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
           "INSERT INTO prefs VALUES ('good', 'int', 3);"
           "INSERT INTO prefs VALUES ('text', 'string', 'fine');"
           "INSERT INTO prefs VALUES ('wordAsInt', 'int', 'abc');"
           "INSERT INTO prefs VALUES ('tooBig', 'int', 5000000000);"
           "INSERT INTO prefs VALUES ('oddType', 'bool', 1);");
    EXPECT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "fine");
    EXPECT_FALSE(PlayerPrefs::HasKey("wordAsInt") || PlayerPrefs::HasKey("tooBig") || PlayerPrefs::HasKey("oddType"));
    // One line for all three rows together. The file is not set aside either, since its table is
    // the expected one.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(fs::exists(dir / "store.db.corrupt-1"));

    // Setting or deleting such a key replaces the bad row for good.
    PlayerPrefs::SetInt("wordAsInt", 9);
    PlayerPrefs::DeleteKey("oddType");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Cleared so that the count below covers the restart alone.
    Debug::ClearLines();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("wordAsInt"), 9);
    EXPECT_EQ(ErrorLines(), 1);  // only "tooBig" is left to skip
}

TEST_F(PlayerPrefsTest, StoreBrokenWhileOpenIsReplacedOnSaveWithEveryValue) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Another connection removes the table while the store is open, so the store learns of it at
    // its next save.
    RunSql(path, "DROP TABLE prefs; CREATE TABLE other (x);");

    PlayerPrefs::SetInt("b", 2);
    // Just "b" has changed since the last save, yet "a" must be written too: the replacement file
    // starts empty, and the values in memory are the remaining copy.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(fs::exists(dir / "store.db.corrupt-1"));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(PlayerPrefsTest, UnusableLocationLeavesAWorkingStoreInMemory) {
    WriteBytes(dir / "plainfile", "not a folder");
    // A regular file stands where a folder is needed, so neither the folder nor the store can be
    // created, even by root.
    const fs::path inside = dir / "plainfile" / "store.db";
    EXPECT_FALSE(PlayerPrefs::Open(inside));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_NE(Debug::Lines().back().message.find(inside.string()), std::string::npos);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    // Still the one line from Open: the failed Save tells its caller through the return value and
    // logs nothing more.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(ReadBytes(dir / "plainfile"), "not a folder");
}

TEST_F(PlayerPrefsTest, FolderInPlaceOfTheFileIsLeftAlone) {
    // Makes the store's path itself a folder with something inside. Unlike a corrupt file, it must
    // not be moved aside or replaced.
    fs::create_directories(path / "keep");
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(fs::exists(path / "keep"));
    PlayerPrefs::SetString("a", "b");
    EXPECT_EQ(PlayerPrefs::GetString("a"), "b");
}

TEST_F(PlayerPrefsTest, ReadOnlyFileKeepsItsValuesReadableInMemory) {
    // Root ignores file permissions, so the checks need another user. An ASSERT inside the lambda
    // leaves just the lambda; its failure still reaches this test, directly or through the child's
    // exit code.
    ASSERT_TRUE(AsUnprivilegedUser([&] {
        ASSERT_TRUE(PlayerPrefs::Open(path));
        PlayerPrefs::SetInt("currentLevel", 6);
        // Close writes the 6 while the file can still be written.
        PlayerPrefs::Close();
        PlayerPrefs::ResetForTests();
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = ReadBytes(path);

        // False means that changes cannot be kept; the values in the file are loaded all the same.
        EXPECT_FALSE(PlayerPrefs::Open(path));
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 6);
        PlayerPrefs::SetInt("currentLevel", 7);
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 7);
        EXPECT_FALSE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        // Compared after Close, which would otherwise have saved the pending 7.
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(fs::exists(dir / "store.db.corrupt-1"));
        fs::permissions(path, fs::perms::owner_all);
    })) << "cannot run as an unprivileged user";
}

TEST_F(PlayerPrefsTest, ReadOnlyFolderLeavesAStoreInMemory) {
    ASSERT_TRUE(AsUnprivilegedUser([&] {
        const fs::path locked = dir / "locked";
        fs::create_directories(locked);
        // The owner may list and enter the folder but not create a file in it.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(PlayerPrefs::Open(locked / "store.db"));
        EXPECT_EQ(ErrorLines(), 1);
        PlayerPrefs::SetInt("a", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(ErrorLines(), 1);
        fs::permissions(locked, fs::perms::owner_all);
    })) << "cannot run as an unprivileged user";
}

// The progress and options keys of a player's store.
const char* const kProgressKeys[] = {"currentLevel", "isChapter1Done", "isChapter2Done", "isChapter3Done",
                                     "MusicOn",      "SoundsOn",       "GameRated",      "isNewGame",
                                     "sensitiveDataSet", "endDialogPlayed", "debugMode", "isSettingsOpened"};

// One way for a folder to refuse writing, with the state in which the last run left the store.
struct ReadOnlyFolderCase {
    const char* name;
    bool fileWritable;  // only the folder refuses writing
    bool crashed;       // the last run was killed after saving, leaving its WAL behind
};
// GoogleTest finds this by its name and argument type; without it, a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const ReadOnlyFolderCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsReadOnlyFolderTest : public PlayerPrefsTest, public ::testing::WithParamInterface<ReadOnlyFolderCase> {};

TEST_P(PlayerPrefsReadOnlyFolderTest, StoreInAReadOnlyFolderKeepsEveryValueReadable) {
    const ReadOnlyFolderCase& c = GetParam();
    ASSERT_TRUE(AsUnprivilegedUser([&] {
        const fs::path locked = dir / "locked";
        const fs::path file = locked / "store.db";
        // Gives the keys the values 1 to 12 in the order of the list, so that a mix-up of two keys
        // shows. It is run in this process or in one that is about to be killed.
        auto write = [&] {
            if (!PlayerPrefs::Open(file)) return false;
            int i = 0;
            for (const char* key : kProgressKeys) PlayerPrefs::SetInt(key, ++i);
            PlayerPrefs::SetString("dragImages0NewMobileUISetup", "120:80");
            return PlayerPrefs::Save();
        };
        if (c.crashed) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (!write()) _exit(2);
                raise(SIGKILL);
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status));
            // Makes sure the case is what it claims: a killed process does not fold the WAL back
            // into the main file, so the saved values may still be in the WAL alone.
            ASSERT_TRUE(fs::exists(WithSuffixForTest(file, "-wal")));
        } else {
            ASSERT_TRUE(write());
            // In the other cases a regular Close comes first, so the values are in the main file.
            PlayerPrefs::Close();
            PlayerPrefs::ResetForTests();
        }
        if (!c.fileWritable) fs::permissions(file, fs::perms::owner_read);
        // SQLite keeps its -wal and -shm files beside the database, and in this folder it can no
        // longer create them. The values must be readable without that.
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string before = ReadBytes(file);
        Debug::ClearLines();

        EXPECT_FALSE(PlayerPrefs::Open(file));
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(Debug::Contains(file.string()));
        // Counts from 1 again in the same order of keys as when they were written; the default -1
        // marks a lost key.
        int i = 0;
        for (const char* key : kProgressKeys) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), ++i) << key;
        EXPECT_EQ(PlayerPrefs::GetString("dragImages0NewMobileUISetup"), "120:80");
        PlayerPrefs::SetInt("currentLevel", 9);
        EXPECT_EQ(PlayerPrefs::GetInt("currentLevel"), 9);
        EXPECT_FALSE(PlayerPrefs::Save());
        PlayerPrefs::ResetForTests();
        EXPECT_EQ(ErrorLines(), 1);
        // Reading may not change the main file, not even to merge a WAL left by the crash.
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_FALSE(fs::exists(locked / "store.db.corrupt-1"));
        // Writing is allowed again because, unless it runs as root, TearDown could not delete the
        // files in this folder.
        fs::permissions(locked, fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    })) << "cannot run as an unprivileged user";
}

// The two flags are fileWritable and crashed, in that order.
INSTANTIATE_TEST_SUITE_P(Folders, PlayerPrefsReadOnlyFolderTest,
                         ::testing::Values(ReadOnlyFolderCase{"WritableFile", true, false},
                                           ReadOnlyFolderCase{"ReadOnlyFile", false, false},
                                           ReadOnlyFolderCase{"ReadOnlyFileAfterACrash", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, OpenCreatesMissingFolders) {
    const fs::path deep = dir / "a" / "b" / "store.db";
    EXPECT_TRUE(PlayerPrefs::Open(deep));
    PlayerPrefs::SetInt("x", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(deep));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerPrefsTest, FirstUseOpensTheFileNamedByTheEnvironment) {
    EnvGuard env("DEADLINE_STORE");
    env.Set(path.string().c_str());
    // SetUp has reset the store and nothing has opened it, so this first call has to find the path
    // in the environment.
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::file(), path);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, OpenTakesPrecedenceOverTheEnvironment) {
    EnvGuard env("DEADLINE_STORE");
    const fs::path other = dir / "other.db";
    env.Set(other.string().c_str());
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Close();
    // The read after Close opens the store again, and that must use the path given to Open and not
    // the variable, which still names the other file.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::file(), path);
    EXPECT_FALSE(fs::exists(other));
}

TEST_F(PlayerPrefsTest, AfterResetWithoutEnvironmentTheStoreStaysInMemory) {
    EnvGuard env("DEADLINE_STORE");
    // Unset on purpose, since whoever runs the tests may have the variable set.
    env.Set(nullptr);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(PlayerPrefs::file().empty());
    // Save returns false, but nothing is logged: here the store was in memory from the start and
    // no file has failed.
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(PlayerPrefsTest, MemoryNameOrEmptyNameGiveAStoreInMemory) {
    // SQLite's own name for a database in memory. It is a deliberate choice and logs no error,
    // while the empty name further down counts as one.
    EXPECT_FALSE(PlayerPrefs::Open(":memory:"));
    EXPECT_EQ(ErrorLines(), 0);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    // The name must not be taken as a relative path, which would leave a file in the working
    // folder.
    EXPECT_FALSE(fs::exists(":memory:"));
    EXPECT_FALSE(PlayerPrefs::Open(""));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
}

// Uses no fixture, because it asks for a path and opens no store.
TEST(PlayerPrefsDefaultPath, FollowsTheDataFolderConvention) {
    struct Case {
        // Null in either variable stands for unset, as EnvGuard::Set takes it.
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins and needs no HOME. When it is unset, empty or relative, the
    // path falls back to .local/share under HOME, and with neither variable the result is an empty
    // path.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/deadline/store.db"},
        {nullptr, "/home/p", "/home/p/.local/share/deadline/store.db"},
        {"", "/home/p", "/home/p/.local/share/deadline/store.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/deadline/store.db"},
        {"/data/xdg", nullptr, "/data/xdg/deadline/store.db"},
        {nullptr, nullptr, ""},
    };
    // Both guards stand outside the loop, so the original values return once, after the last case.
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(PlayerPrefs::DefaultPath(), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace engine
