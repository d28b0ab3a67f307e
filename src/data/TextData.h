// The few player-visible texts that are not in the layouts, from
// "config/Language.json": an object whose members are text keys, each an
// object with a string "text". A key that is missing (or has no string "text")
// reads as an empty text; loading reports such keys once.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>

class TextData {
public:
    /// The game's texts, empty until init().
    static TextData* getInstance();

    TextData() = default;
    TextData(const TextData&) = delete;
    TextData& operator=(const TextData&) = delete;

    /// Reads "config/Language.json"; called once, before anything asks for a text.
    void init();
    /// Takes the texts from a JSON text instead (tests and tools).
    void initFromText(const std::string& jsonText);

    /// The HUD prints it directly followed by the level number.
    std::string getLevelText() const { return getText("level"); }
    std::string getShopStrengthTitleText() const { return getText("shopStrengthTitle"); }
    std::string getShopDiscountTitleText() const { return getText("shopDiscountTitle"); }
    std::string getShopStrengthConentText() const { return getText("shopStrengthContent"); }
    std::string getShopDiscountConentText() const { return getText("shopDiscountContent"); }
    /// The first-run guide's line over the front row.
    std::string getDragGuideText() const { return getText("dragGuide"); }
    /// The notice shown when an obstacle reached the bottom and the field was cleared.
    std::string getWaveLostText() const { return getText("waveLost"); }

private:
    std::string getText(const char* key) const;
    void checkKeys(const std::string& what) const;

    rapidjson::Document m_doc;
};
