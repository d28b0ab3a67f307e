// Starting values of the player record, from "config/Default.json": an array
// of {"attritude": name, "value": text} objects, every value a JSON string
// (numbers and booleans too). A default is looked up by exact,
// case-sensitive name; with duplicate names the first one wins.
//
// A missing file, a missing name or a malformed element reads as 0, false or
// an empty text; the file's problems are reported once, when it is loaded.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>

class DefaultMgr {
public:
    /// The game's defaults; reads "config/Default.json" on the first call.
    static DefaultMgr* getInstance();

    /// Defaults parsed from a JSON text (the game uses getInstance; tests and tools use this).
    explicit DefaultMgr(const std::string& jsonText);
    DefaultMgr(const DefaultMgr&) = delete;
    DefaultMgr& operator=(const DefaultMgr&) = delete;

    /// The "value" of the first element named `name`, or an empty text.
    std::string getValue(const std::string& name) const;
    /// getValue read as an int (leading number of the text, 0 for none).
    int getDefaultIntValue(const std::string& name) const;
    /// True only for the exact lower-case text "true".
    bool getDefaultBoolValue(const std::string& name) const;
    std::string getDefaultStringValue(const std::string& name) const { return getValue(name); }

    int getLevelDefault() const { return getDefaultIntValue("level"); }
    int getExp() const { return getDefaultIntValue("curExp"); }
    int getUnLockTower() const { return getDefaultIntValue("unLockTower"); }
    /// Decimal digits.
    std::string getCoinDefault() const { return getValue("coin"); }
    std::string getStarDefault() const { return getValue("star"); }
    std::string getMoneyBox() const { return getValue("moneyBox"); }
    /// One turret level per board slot joined by ":", 0 for an empty slot.
    std::string getTower() const { return getValue("tower"); }
    bool getSondDefault() const { return getDefaultBoolValue("sound"); }
    bool getVibratorDefault() const { return getDefaultBoolValue("vibrator"); }

private:
    DefaultMgr(const std::string& what, const std::string& jsonText);
    void check(const std::string& what) const;

    rapidjson::Document m_doc;
};
