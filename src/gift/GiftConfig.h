// The tuning of the gift boxes and the UFO, read once from "config/Gift.json":
//   {"box": {"create": p, "autoOpenTime": s, "normal": p, "higher": p, "time": s},
//    "ufo": {"unGetTime": s, "getTime": s}}
// Chances are numbers (MathUtils::probability's meaning), times whole seconds.
//
// A missing file or a file that does not parse is reported by the config
// reader; a member that is missing, of another kind or a negative time is
// reported once for the whole file, naming every such member, and reads as 0.
// With zeros the game still runs: no box ever drops (chance 0) and a countdown
// of 0 s tries once a second.
//
// Thread rule: game thread, during start-up.
#pragma once

#include <rapidjson/document.h>

#include <string>

struct GiftConfig {
    float createProbability = 0.f;
    int autoOpenTime = 0;  ///< seconds
    float normalProbability = 0.f;
    float higherProbability = 0.f;  ///< kept for the file's sake; no rule uses it
    int boxInterval = 0;           ///< seconds
    int ufoUnclaimedInterval = 0;  ///< seconds
    int ufoClaimedInterval = 0;    ///< seconds
};

/// The values `doc` holds; `problems` (may be null) receives the names of the
/// members that read as 0 because they are missing or bad, comma separated.
GiftConfig readGiftConfig(const rapidjson::Value& doc, std::string* problems);

/// Reads "config/Gift.json" and reports its problems once.
GiftConfig loadGiftConfig();
