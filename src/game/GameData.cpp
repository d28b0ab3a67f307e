/*
 * Creates the shared record on first use and gives the normal, pressed and disabled buttons equal
 * but separate image maps, so changing one later leaves the others alone.
 */
#include "game/GameData.h"

GameData* GameData::getInstance() {
    static GameData* const instance = new GameData();
    return instance;
}

GameData::GameData() {
    const std::map<int, std::string> images = {{1, "res/shop/button_xxash.png"},
                                               {2, "res/shop/button_xxblue.png"},
                                               {3, "res/shop/button_xxpurple.png"},
                                               {4, "res/shop/button_xxyellow.png"}};
    shopNormalImages = shopPressedImages = shopDisabledImages = images;
}
