/*
 * Gives the obstacle looks their pictures and motions, and builds an obstacle from its type
 * number. makeObstacle picks the class, runs its init to load the layout and hands the object back
 * only when that worked. The overrides name layout parts by string, so a part renamed in a layout
 * has to be renamed here too.
 */
#include "battle/ObstacleKinds.h"

namespace {
constexpr const char* kHyaline = "res/obstacle/hyaline_%d.png";
constexpr const char* kStroke = "res/obstacle/stroke_%d.png";
constexpr const char* kSix = "res/obstacle/six_%d.png";
}  // namespace

// pattern2 and content share period a while pattern1 runs on b, so the content stays in step with
// pattern2. Obstacle3 inherits this method and therefore needs the same three part names in its
// layout.
void Obstacle1::actionAfterActive() {
    int a = 0, b = 0;
    drawPeriods(a, b);
    spin("pattern1", b);
    spin("pattern2", a);
    pulse("content");
    spin("content", a);
}

void Obstacle1::updateImage() {
    drawImageIndex();
    setPicture("pattern1", "res/obstacle/hexagram_%d.png");
    setPicture("pattern2", "res/obstacle/hexagram_%d.png");
    setPicture("baseboard", kHyaline);
    setPicture("innerCircle", "res/obstacle/shine_%d.png");
    setPicture("outCircle", kStroke);
}

void Obstacle2::actionAfterActive() {
    const int x = drawPeriod();
    spin("patternNode", x);
    pulse("content");
    spin("content", x);
}

void Obstacle2::updateImage() {
    drawImageIndex();
    setPicture("pattern1", "res/obstacle/flower_%d.png");
    setPicture("baseboard", kHyaline);
    setPicture("outCircle", kStroke);
}

void Obstacle3::updateImage() {
    drawImageIndex();
    setPicture("pattern1", "res/obstacle/triangle_%d.png");
    setPicture("pattern2", "res/obstacle/triangle_%d.png");
    setPicture("baseboard", kHyaline);
    setPicture("outCircle", kStroke);
}

// Only the pictures differ from Obstacle2: its actionAfterActive still runs, so this layout must
// keep patternNode and content.
void Obstacle4::updateImage() {
    drawImageIndex();
    setPicture("pattern1", "res/obstacle/triangle_%d.png");
    setPicture("baseboard", kHyaline);
    setPicture("outCircle", kStroke);
}

void Obstacle5::actionAfterActive() {
    const int x = drawPeriod();
    spin("patternNode", x);
    spin("content", x);
}

void Obstacle5::updateImage() {
    drawImageIndex();
    setPicture("pattern1", "res/obstacle/black_%d.png");
    setPicture("baseboard", kHyaline);
    setPicture("innerCircle", kSix);
    setPicture("outCircle", kStroke);
}

void Obstacle6::updateImage() {
    drawImageIndex();
    setPicture("pattern1", "res/obstacle/irregular_%d.png");
    setPicture("baseboard", kHyaline);
    setPicture("innerCircle", kSix);
    setPicture("outCircle", kStroke);
}

sky::RefPtr<Obstacle> makeObstacle(int type) {
    // A look whose layout failed once is not tried again: the loader said why.
    static bool failed[8] = {};
    // Every type outside 1 to 6 shares slot 7, matching the default case below: type -1 gives 7,
    // which keeps the index inside the eight flags.
    const int look = type >= 1 && type <= 6 ? type : 7;
    if (failed[look]) return nullptr;
    sky::RefPtr<Obstacle> obstacle;
    switch (type) {
        case 1: obstacle = sky::make<Obstacle1>(); break;
        case 2: obstacle = sky::make<Obstacle2>(); break;
        case 3: obstacle = sky::make<Obstacle3>(); break;
        case 4: obstacle = sky::make<Obstacle4>(); break;
        case 5: obstacle = sky::make<Obstacle5>(); break;
        case 6: obstacle = sky::make<Obstacle6>(); break;
        default: obstacle = sky::make<ObstacleStar>(); break;
    }
    if (obstacle->init()) return obstacle;
    // The flag is static, so this look stays off until the program ends; other looks are
    // unaffected.
    failed[look] = true;
    return nullptr;
}
