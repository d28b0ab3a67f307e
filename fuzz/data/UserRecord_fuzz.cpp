// Any stored and default texts for the player record's board, coins, stars
// and money box. Whatever they hold, the record must come out whole: fifteen
// board slots of levels 0 to 50 (a readable entry keeps its slot), coins and
// savings never negative (the stored value, a damaged text as 0), stars never
// negative; each damaged value told exactly once, nothing written back while
// loading, and what the setters then store must load again unchanged and
// without a word.
//
// Input: one flag byte, then "\n"-separated fields: the stored "turrets",
// "coin", "star", "saveMoney", then the defaults "tower", "coin", "star",
// "moneyBox". Flag bits 0-3 say which stored keys exist; with bit 7 the
// stored turret field is made into a list, one entry per byte, so that whole
// boards are common.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "LogTally.h"
#include "data/DefaultMgr.h"
#include "data/User.h"
#include "store/KeyValueStore.h"
#include "util/StringUtils.h"

namespace {

const char* const kStoredKeys[] = {"turrets", "coin", "star", "saveMoney"};
const char* const kDefaultNames[] = {"tower", "coin", "star", "moneyBox"};

bool digitsOnly(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string withoutLeadingZeros(const std::string& digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// -1 when the entry is not a level 0 to 50.
int levelOf(const std::string& piece) {
    if (!digitsOnly(piece)) return -1;
    const std::string d = withoutLeadingZeros(piece);
    if (d.size() > 2) return -1;
    const int level = std::stoi(d);
    return level <= User::MAX_TURRET_LEVEL ? level : -1;
}

long long starsOf(const std::string& text) {
    if (!digitsOnly(text)) return 0;
    const std::string d = withoutLeadingZeros(text);
    const std::string max = "9223372036854775807";
    if (d.size() > max.size() || (d.size() == max.size() && d > max)) return 9223372036854775807LL;
    return std::stoll(d);
}

std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields = Ko::StringUtils::split(text, "\n");
    fields.resize(8);
    return fields;
}

std::string boardFrom(const std::string& bytes) {
    static const char* const kOdd[] = {"", "x", "-1", "007", "99999999999", " 3", "51"};
    std::string list;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (i > 0) list += ':';
        list += b < 200 ? std::to_string(b % (User::MAX_TURRET_LEVEL + 1)) : kOdd[b % 7];
    }
    return list;
}

std::string defaultsJson(const std::vector<std::string>& fields) {
    std::string json = "[{\"attritude\":\"level\",\"value\":\"1\"},";
    for (int i = 0; i < 4; ++i) {
        if (i > 0) json += ',';
        json += "{\"attritude\":" + fuzzdata::quote(kDefaultNames[i]) +
                ",\"value\":" + fuzzdata::quote(fields[4 + i]) + "}";
    }
    return json + "]";
}

void checkNumber(const std::string& loaded, const std::string& text) {
    FUZZ_CHECK(loaded.find('-') == std::string::npos);
    if (text.empty()) {
        FUZZ_CHECK(loaded.empty());
    } else if (!digitsOnly(text)) {
        FUZZ_CHECK(loaded == "0");
    } else if (text.size() <= 2000) {
        FUZZ_CHECK(withoutLeadingZeros(loaded) == withoutLeadingZeros(text));
    } else {
        FUZZ_CHECK(digitsOnly(loaded));  // beyond a BigNum's 2000 digits it saturates
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    std::vector<std::string> fields =
        fieldsOf(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (flags & 0x80) fields[0] = boardFrom(fields[0]);

    const DefaultMgr defaults(defaultsJson(fields));  // its own problems are its fuzzer's business
    sky::KeyValueStore store;  // never opened: the game's reads and writes, kept in memory
    store.setInt("unLockTowerTopLevel", User::MAX_TURRET_LEVEL);  // above any board
    std::string texts[4];
    for (int i = 0; i < 4; ++i) {
        const bool stored = flags & (1 << i);
        if (stored) store.setString(kStoredKeys[i], fields[i]);
        texts[i] = stored ? fields[i] : defaults.getValue(kDefaultNames[i]);
    }

    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    User user;
    user.init(store, defaults);

    int damaged = 0;
    const std::vector<std::string> pieces = Ko::StringUtils::split(texts[0], ":");
    bool wholeBoard = !texts[0].empty() && pieces.size() == User::SLOTS;
    const std::vector<int>& turrets = user.getTurrets();
    FUZZ_CHECK(turrets.size() == static_cast<size_t>(User::SLOTS));
    for (int slot = 0; slot < User::SLOTS; ++slot) {
        FUZZ_CHECK(turrets[slot] >= 0 && turrets[slot] <= User::MAX_TURRET_LEVEL);
        const int level =
            texts[0].empty() || slot >= static_cast<int>(pieces.size()) ? -1 : levelOf(pieces[slot]);
        FUZZ_CHECK(turrets[slot] == (level < 0 ? 0 : level));
        wholeBoard = wholeBoard && level >= 0;
    }
    damaged += wholeBoard ? 0 : 1;

    checkNumber(user.getCoin().getValueStr(), texts[1]);
    checkNumber(user.getSaveMoney().getValueStr(), texts[3]);
    FUZZ_CHECK(user.getStarCount() >= 0);
    FUZZ_CHECK(user.getStarCount() == starsOf(texts[2]));
    for (int i = 1; i < 4; ++i) damaged += !texts[i].empty() && !digitsOnly(texts[i]) ? 1 : 0;
    // Beyond what the type holds: a message, and the largest amount.
    const std::string max = "9223372036854775807";
    if (digitsOnly(texts[2])) {
        const std::string d = withoutLeadingZeros(texts[2]);
        damaged += d.size() > max.size() || (d.size() == max.size() && d > max) ? 1 : 0;
    }
    for (int i : {1, 3}) damaged += digitsOnly(texts[i]) && withoutLeadingZeros(texts[i]).size() > 2000 ? 1 : 0;

    FUZZ_CHECK(log.errors == damaged && log.warnings == 0);
    for (int i = 0; i < 4; ++i) {
        const bool stored = flags & (1 << i);
        FUZZ_CHECK(store.has(kStoredKeys[i]) == stored);
        if (stored) FUZZ_CHECK(store.getString(kStoredKeys[i]) == fields[i]);
    }

    // What the record stores, it must read back as it was, with nothing to report.
    user.setTurret(0, turrets[0]);
    user.setCoin(user.getCoin());
    user.setStarCount(user.getStarCount());
    user.setSaveMoney(user.getSaveMoney());
    fuzzdata::resetLogTally();
    User again;
    again.init(store, defaults);
    FUZZ_CHECK(log.errors == 0 && log.warnings == 0);
    FUZZ_CHECK(again.getTurrets() == user.getTurrets());
    FUZZ_CHECK(again.getCoin() == user.getCoin());
    FUZZ_CHECK(again.getSaveMoney() == user.getSaveMoney());
    FUZZ_CHECK(again.getStarCount() == user.getStarCount());
    return 0;
}
