// The few player-visible texts that are not in the layouts, from
// "config/Language.json": an object whose members are text keys, each an
// object with a string "text". A key that is missing (or has no string "text")
// reads as an empty text; loading reports such keys once.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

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
    /// The leave popup: its title, question and two buttons.
    std::string getLeaveTitleText() const { return getText("leaveTitle"); }
    std::string getLeaveQuestionText() const { return getText("leaveQuestion"); }
    std::string getLeaveBtnText() const { return getText("leaveBtn"); }
    std::string getStayBtnText() const { return getText("stayBtn"); }
    /// The money box popup's line while the box is empty: how it fills.
    std::string getMoneyBoxEmptyText() const { return getText("moneyBoxEmpty"); }
    /// A completed star purchase's notice, followed by the stars received.
    std::string getPurchaseDoneText() const { return getText("purchaseDone"); }
    /// The buff popup says it when the buff holds its full time and sells no more.
    std::string getBuffFullText() const { return getText("buffFull"); }
    /// The first-run guide's line over the front row.
    std::string getDragGuideText() const { return getText("dragGuide"); }
    /// The notice shown when an obstacle reached the bottom and the field was cleared.
    std::string getWaveLostText() const { return getText("waveLost"); }

    /// Every key the game reads; loading reports the ones the file lacks.
    static const std::vector<const char*>& keys();
    /// The text of `key` (one of keys()); empty when the file has none.
    std::string getText(const char* key) const;

private:
    void checkKeys(const std::string& what) const;

    rapidjson::Document m_doc;
};
