// Any text as the stored "lastOffLine" stamp. A stamp read as good is a real
// date and time no earlier than the game's first year, and its text written
// again reads back as the same moment; nothing else sets the stamp.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "reward/OffLineStamp.h"
#include "util/DateUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ko::DATE stamp;
    stamp.year = -7;  // a mark: only a good reading may touch it
    const OffLineStamp::Reading reading = OffLineStamp::read(text, &stamp);
    if (text.empty()) FUZZ_CHECK(reading == OffLineStamp::Reading::Missing);
    if (reading != OffLineStamp::Reading::Good) {
        FUZZ_CHECK(stamp.year == -7);
        return 0;
    }
    FUZZ_CHECK(stamp.year >= OffLineStamp::EARLIESTYEAR);
    FUZZ_CHECK(stamp.month >= 1 && stamp.month <= 12 && stamp.day >= 1 && stamp.day <= 31);
    FUZZ_CHECK(stamp.hour >= 0 && stamp.hour <= 23 && stamp.minute >= 0 && stamp.minute <= 59);
    FUZZ_CHECK(stamp.second >= 0 && stamp.second <= 59);
    Ko::DATE again;
    FUZZ_CHECK(OffLineStamp::read(Ko::DateUtils::myDateToString(stamp), &again) ==
               OffLineStamp::Reading::Good);
    FUZZ_CHECK(Ko::DateUtils::datesDiffSecond(stamp, again) == 0);
    return 0;
}
