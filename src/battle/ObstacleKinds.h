// The seven looks of an obstacle. Each loads its layout, spins and pulses its
// named parts and, except the star, draws a colour set 1 to 8 for its pictures.
//
// Layout parts: every layout has the image "outCircle" (its width is the body's
// size) and the text "lifeText"; the table below names the rest.
//   Obstacle1  pattern1, pattern2 (hexagram), baseboard, innerCircle (shine), content
//   Obstacle2  patternNode > pattern1 (flower), baseboard, content
//   Obstacle3  pattern1, pattern2 (triangle), baseboard, content
//   Obstacle4  patternNode > pattern1 (triangle), baseboard, content
//   Obstacle5  patternNode > pattern1 (black), baseboard, innerCircle (six), content
//   Obstacle6  patternNode > pattern1 (irregular), baseboard, innerCircle (six), content
//   ObstacleStar  patternNode, content; its own pictures, colour set 1
//
// Thread rule: game thread only.
#pragma once

#include "base/Ref.h"
#include "battle/Obstacle.h"

/// Two patterns turning at different speeds; the content pulses and turns.
class Obstacle1 : public Obstacle {
public:
    bool init() override { return loadLayout("Obstacle1.csb"); }

protected:
    void actionAfterActive() override;
    void updateImage() override;
};

/// One turning pattern; the content pulses and turns with it.
class Obstacle2 : public Obstacle {
public:
    bool init() override { return loadLayout("Obstacle2.csb"); }

protected:
    void actionAfterActive() override;
    void updateImage() override;
};

class Obstacle3 : public Obstacle1 {
public:
    bool init() override { return loadLayout("Obstacle3.csb"); }

protected:
    void updateImage() override;
};

class Obstacle4 : public Obstacle2 {
public:
    bool init() override { return loadLayout("Obstacle4.csb"); }

protected:
    void updateImage() override;
};

/// Pattern and content turn together; no pulse.
class Obstacle5 : public Obstacle {
public:
    bool init() override { return loadLayout("Obstacle5.csb"); }

protected:
    void actionAfterActive() override;
    void updateImage() override;
};

class Obstacle6 : public Obstacle2 {
public:
    bool init() override { return loadLayout("Obstacle6.csb"); }

protected:
    void updateImage() override;
};

/// Turns like Obstacle5 and keeps the pictures of its layout.
class ObstacleStar : public Obstacle5 {
public:
    bool init() override { return loadLayout("ObstacleStar.csb"); }

protected:
    void updateImage() override {}
};

/// A new, initialised obstacle of the record's type (1 to 6; anything else is a
/// star obstacle), or null when its layout cannot be loaded.
sky::RefPtr<Obstacle> makeObstacle(int type);
