// The money box: the coins of the obstacles still waiting above the battle when
// one of them reaches the bottom line are kept here instead of being lost, up
// to a capacity that grows with the player's level ("config/MoneyBox.json",
// picked by the level row's "moneyBoxId"). A finished money-box video empties
// it into the coin balance.
//
// The amount lives in the player record ("saveMoney"): every change goes
// through User::setSaveMoney, which stores it at once and announces it
// (SaveMoneyChanged), so the popup and a restart see the same figure.
//
// The manager, not the popup, takes the video's reward: it listens for
// MoneyBoxAdDone from init() on, so a video that ends after the popup was
// closed still pays, and pays once.
//
// Thread rule: game thread only.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "event/VexObserver.h"
#include "util/BigNum.h"

class MoneyBoxMgr : public VexObserver {
public:
    /// Created on first use, never destroyed.
    static MoneyBoxMgr* getIntance();

    MoneyBoxMgr(const MoneyBoxMgr&) = delete;
    MoneyBoxMgr& operator=(const MoneyBoxMgr&) = delete;

    /// Takes the stored amount from the player record and reads the
    /// capacities; once, from GameMgr::init, after the record and before the
    /// levels. A missing or bad file is reported once and leaves every
    /// capacity 0 (the box then refuses every amount).
    void init();
    /// The capacity of the entry `id` (the current level's "moneyBoxId");
    /// an id without an entry keeps the capacity as it was.
    void updateConfig(const std::string& id);
    /// Adds coins, never past the capacity; a full box (or an amount that is
    /// not above 0) changes and stores nothing.
    void save(const BigNum& amount);
    /// Pays the whole amount into the coins and empties the box; the analytics
    /// event and the box's sound follow even when it was empty.
    void extract();
    /// Empties the box without paying.
    void clear();
    /// Amount over capacity; 0 without a capacity. Above 1 only when the
    /// capacity shrank (a level given back) below what the box already held.
    float getCurProgress() const;

    const BigNum& getLimit() const { return m_limit; }
    const BigNum& getSaved() const { return m_saved; }

    void onNotify(void* sender, int id, void* data) override;

private:
    MoneyBoxMgr() = default;
    ~MoneyBoxMgr() override = default;
    void setSaved(const BigNum& amount);
    /// Logs once each entry that lacks a text id or limit.
    void checkConfig() const;

    BigNum m_limit;
    BigNum m_saved;
    const std::string m_limitKey = "limit";
    const std::string m_idKey = "id";
    rapidjson::Document m_config;
};
