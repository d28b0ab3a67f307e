/*
 * Turns JSON text into a ParticleConfig, checking the type and range of each key it looks up;
 * other keys pass unnoticed. parseParticleFile() parses the text, then hands the document to a
 * Reader, which looks up one key per call and converts the value. The Reader holds on to its first
 * problem and finds nothing after that, so the reads can stand in a plain list with a single check
 * at the end. Values gather in a local config that reaches the caller only when that check passes.
 */
#include "ui/ParticleFile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>

#include "base/Log.h"

namespace sky {

namespace {

using Json = rapidjson::Value;

constexpr double kLimit = 1e6;  // no sensible particle value comes near this

// Reads the members of one file, remembering the first problem.
class Reader {
public:
    // Keeps a reference, so the document must outlive the reader. It must also be a JSON object,
    // because FindMember() requires one.
    explicit Reader(const Json& doc) : m_doc(doc) {}

    const std::string& problem() const { return m_problem; }
    bool ok() const { return m_problem.empty(); }

    // Each returns whether the key was present (and sets a problem when it is wrong).
    bool number(const char* key, bool required, float& out, double lo = -kLimit, double hi = kLimit) {
        const Json* v = find(key, required);
        if (!v) return false;
        // The range is tested as a double, before narrowing to float, and the negated form makes a
        // NaN fail as well.
        if (!v->IsNumber() || !(v->GetDouble() >= lo && v->GetDouble() <= hi))
            return wrong(key, "a number from " + text(lo) + " to " + text(hi));
        out = static_cast<float>(v->GetDouble());
        return true;
    }
    bool integer(const char* key, bool required, int& out, int lo, int hi) {
        const Json* v = find(key, required);
        if (!v) return false;
        // IsInt() refuses numbers written with a fraction, so 1.0 is an error here although
        // number() would take it.
        if (!v->IsInt() || v->GetInt() < lo || v->GetInt() > hi)
            return wrong(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = v->GetInt();
        return true;
    }
    bool string(const char* key, bool required, std::string& out) {
        const Json* v = find(key, required);
        if (!v) return false;
        if (!v->IsString()) return wrong(key, "a string");
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    bool point(const char* key, Vec2& out) {
        const Json* v = find(key, false);
        if (!v) return false;
        // FindMember() may only be called on an object. For other values x and y are placeholders,
        // and the IsObject() test that comes first below keeps them from being compared.
        auto x = v->IsObject() ? v->FindMember("x") : Json::ConstMemberIterator();
        auto y = v->IsObject() ? v->FindMember("y") : Json::ConstMemberIterator();
        if (!v->IsObject() || x == v->MemberEnd() || y == v->MemberEnd() || !finite(x->value) ||
            !finite(y->value))
            return wrong(key, "{\"x\": number, \"y\": number}");
        out = {static_cast<float>(x->value.GetDouble()), static_cast<float>(y->value.GetDouble())};
        return true;
    }
    bool color(const char* key, bool required, Color4B& out) {
        const Json* v = find(key, required);
        if (!v) return false;
        if (!v->IsArray() || v->Size() != 4) return wrong(key, "[r, g, b, a], each 0 to 255");
        // Channels are written as they are checked, so a bad third entry leaves the first two
        // already stored. The parser discards its whole config on a problem, so that half-written
        // colour goes no further.
        uint8_t* channels[] = {&out.r, &out.g, &out.b, &out.a};
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            const Json& c = (*v)[i];
            if (!c.IsInt() || c.GetInt() < 0 || c.GetInt() > 255)
                return wrong(key, "[r, g, b, a], each 0 to 255");
            *channels[i] = static_cast<uint8_t>(c.GetInt());
        }
        return true;
    }
    // A value and its "...Variance" companion.
    bool range(const char* key, bool required, ParticleRange& out, double lo = -kLimit) {
        // For "life" this reads "life" and "lifeVariance". The variance is optional and cannot be
        // negative, while lo bounds the value alone. The result speaks only for the main key:
        // "endSpinVariance" without "endSpin" still returns false.
        bool present = number(key, required, out.value, lo);
        number((std::string(key) + "Variance").c_str(), false, out.variance, 0.0);
        return present;
    }
    bool fail(const std::string& why) {
        if (m_problem.empty()) m_problem = why;
        return false;
    }

private:
    static bool finite(const Json& v) { return v.IsNumber() && std::fabs(v.GetDouble()) <= kLimit; }
    static std::string text(double d) {
        std::string s = std::to_string(d);
        // The decimal point stops the trimming, so zeros of the whole part survive: 1e6 goes from
        // "1000000.000000" to "1000000." and then "1000000".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const Json* find(const char* key, bool required) {
        // After a problem every lookup comes back empty, which also stops later missing keys from
        // being looked at.
        if (!m_problem.empty()) return nullptr;
        auto m = m_doc.FindMember(key);
        if (m == m_doc.MemberEnd()) {
            if (required) fail("\"" + std::string(key) + "\" is missing");
            return nullptr;
        }
        return &m->value;
    }
    bool wrong(const char* key, const std::string& expected) {
        return fail("\"" + std::string(key) + "\" must be " + expected);
    }

    const Json& m_doc;
    std::string m_problem;
};

}  // namespace

bool parseParticleFile(const std::string& text, const std::string& source, ParticleConfig& out) {
    auto failure = [&](const std::string& why) {
        logError("particle file \"" + source + "\": " + why);
        return false;
    };
    if (text.empty()) return failure("missing or empty");
    rapidjson::Document doc;
    // The iterative parser keeps its own stack, so deeply nested input does not use up the
    // thread's call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError())
        return failure("not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
                       rapidjson::GetParseError_En(doc.GetParseError()));
    if (!doc.IsObject()) return failure("the file must hold one JSON object");

    Reader r(doc);
    std::string format, blend;
    int version = 0;
    // The comparison runs only when a string was read, so a missing or mistyped key keeps its own
    // message. Checking format and version first makes them the problem reported for a foreign
    // file.
    if (r.string("format", true, format) && format != "sky-particles")
        r.fail("\"format\" must be \"sky-particles\"");
    r.integer("version", true, version, 1, 1);

    ParticleConfig c;
    r.string("texture", true, c.texture);
    if (r.string("blend", false, blend) && blend != "alpha" && blend != "additive")
        r.fail("\"blend\" must be \"alpha\" or \"additive\"");
    // Without a "blend" key this stays false, which means alpha.
    c.additive = blend == "additive";
    r.integer("maxParticles", true, c.maxParticles, 1, kMaxParticlesLimit);
    r.number("emissionRate", true, c.emissionRate, 0.0);
    // No lower bound of zero here, because a negative duration means emission without end.
    r.number("duration", true, c.duration);
    r.range("life", true, c.life);
    r.point("positionVariance", c.positionVariance);
    r.range("angle", true, c.angle);
    r.range("speed", true, c.speed);
    r.point("gravity", c.gravity);
    r.range("startSize", true, c.startSize);
    // An absent key leaves the field as it was, so endSize keeps its -1 default and with it the
    // start size.
    r.range("endSize", false, c.endSize);
    r.range("startSpin", false, c.startSpin);
    // The flag tells an absent end spin from one given as 0, which the value alone could not.
    c.hasEndSpin = r.range("endSpin", false, c.endSpin);
    r.color("startColor", true, c.startColor);
    r.color("startColorVariance", false, c.startColorVariance);
    c.hasEndColor = r.color("endColor", false, c.endColor);
    r.color("endColorVariance", false, c.endColorVariance);
    if (!r.ok()) return failure(r.problem());
    out = c;
    return true;
}

}  // namespace sky
