/*
 * Joins the painter tables of all picture groups into one list, in the order the loop names them.
 */
#include "Painter.h"

namespace sky::art {

std::vector<ArtFamily> allArt() {
    std::vector<ArtFamily> all;
    for (auto table : {turretArt, bulletArt, obstacleArt, effectArt, hudArt, iconArt, panelArt, shopArt, levelArt}) {
        std::vector<ArtFamily> part = table();
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

}  // namespace sky::art
