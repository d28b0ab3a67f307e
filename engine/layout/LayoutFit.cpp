/*
 * Turns a "fit" object into a Fit by matching each member against a table that pairs a JSON name
 * with its keywords, its target field and its error text. Nothing is resolved to pixels here; the
 * result holds percentages and offsets. The first member that breaks the format ends the read with
 * a reason.
 */
#include "layout/LayoutFit.h"

#include <cmath>
#include <cstring>

namespace sky::detail {

namespace {

constexpr double kNumberLimit = 1e6;  // as every other layout number

// The negated comparison also refuses NaN, which a plain "greater than the limit" test would let
// through.
bool finite(const rapidjson::Value& v, float& out) {
    if (!v.IsNumber() || !(std::fabs(v.GetDouble()) <= kNumberLimit)) return false;
    out = static_cast<float>(v.GetDouble());
    return true;
}

// [base, pixels]: the base a percentage, or for positions one of the axis's keywords.
bool readLength(const rapidjson::Value& v, const char* const keywords[3], FitLength& out) {
    if (!v.IsArray() || v.Size() != 2 || !finite(v[1], out.offset)) return false;
    if (finite(v[0], out.percent)) return true;
    if (!keywords || !v[0].IsString()) return false;
    // Parallel to the keyword arrays, so their order matters: ["right", -20] becomes 100 percent
    // and -20, which is 380 in a span of 400.
    const float at[3] = {0.f, 50.f, 100.f};
    for (int i = 0; i < 3; ++i) {
        if (std::strcmp(v[0].GetString(), keywords[i]) == 0) {
            out.percent = at[i];
            return true;
        }
    }
    return false;
}

}  // namespace

bool readFit(const rapidjson::Value& json, Fit& out, std::string& why) {
    static const char* const kX[3] = {"left", "centre", "right"};
    static const char* const kY[3] = {"bottom", "centre", "top"};
    // Sizes have null keywords, so readLength takes only numbers for them. A new length needs just
    // one more row.
    const struct {
        const char* name;
        const char* const* keywords;
        std::optional<FitLength> Fit::*member;
        const char* expected;
    } lengths[] = {
        {"x", kX, &Fit::x, "[\"left\", \"centre\", \"right\" or a percentage, pixels]"},
        {"y", kY, &Fit::y, "[\"bottom\", \"centre\", \"top\" or a percentage, pixels]"},
        {"width", nullptr, &Fit::width, "[percentage, pixels]"},
        {"height", nullptr, &Fit::height, "[percentage, pixels]"},
        {"innerWidth", nullptr, &Fit::innerWidth, "[percentage, pixels]"},
        {"innerHeight", nullptr, &Fit::innerHeight, "[percentage, pixels]"},
    };
    // Clears values from an earlier read. After a failure, out may still hold the members read
    // before the bad one.
    out = Fit{};
    if (!json.IsObject()) {
        why = "\"fit\" must be an object";
        return false;
    }
    for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
        const std::string key(m->name.GetString(), m->name.GetStringLength());
        if (key == "safe") {
            if (!m->value.IsBool()) {
                why = "\"fit\": \"safe\" must be true or false";
                return false;
            }
            out.safe = m->value.GetBool();
            continue;
        }
        bool known = false;
        for (const auto& length : lengths) {
            if (key != length.name) continue;
            known = true;
            FitLength value;
            if (!readLength(m->value, length.keywords, value)) {
                why = "\"fit\": \"" + key + "\" must be " + length.expected;
                return false;
            }
            // A repeated key overwrites the earlier value, so the last one counts.
            out.*length.member = value;
        }
        if (!known) {
            why = "\"fit\": \"" + key + "\" is not a fit member";
            return false;
        }
    }
    return true;
}

}  // namespace sky::detail
