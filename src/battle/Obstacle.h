// An obstacle: a circular body with a decorated, slowly spinning picture and a
// label with its remaining life. Bullets damage it when they separate from it;
// at zero life it pays its reward, tells the turrets attacking it and goes.
// Six looks (Obstacle1 to Obstacle6) and the star obstacle share this base.
//
// Units: pixels and pixels per second; the body's radius is half the unscaled
// width of the layout's "outCircle", and the node scale applies on top.
//
// Ownership: the physics layer owns the obstacle; the registry and the
// attackers hold plain pointers, and the obstacle lets go of them when it dies
// (by fire, cleared, or destroyed with its layer).
//
// Thread rule: game thread only; collided() and dead() run inside contact callbacks.
#pragma once

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Ref.h"
#include "battle/ObstacleInfo.h"
#include "scene/Action.h"
#include "scene/Node.h"

namespace sky {
class PhysicsBody;
class Text;
}  // namespace sky
class Turret;

class Obstacle : public sky::Node {
public:
    static constexpr int TAG = 1010;
    static constexpr int SHAKETAG = 1000;
    static constexpr float MASS = 999999999.f;
    /// Seconds per full turn of a spinning part.
    static constexpr int MINACTIONTIME = 8;
    static constexpr int MAXACTIONTIME = 15;
    /// Tenths of the pulse scale.
    static constexpr int MINSCALE = 8;
    static constexpr int MAXSCALE = 12;
    /// Seconds of each half of a pulse.
    static constexpr float ROTATETIME = 1.f;

    ~Obstacle() override;

    /// Loads the variant's layout and takes the size of "outCircle"; false
    /// (logged by the loader) without the layout.
    virtual bool init() = 0;

    /// Stores the record; tag 1010 and the record's scale.
    void setInfo(const ObstacleInfo& info);
    const ObstacleInfo& getInfo() const { return m_info; }
    const BigNum& getLife() const { return m_info.life; }
    /// Body, life label, animations and pictures; once, after positioning.
    void active();
    /// One bullet hit of `damage` before the level and privilege bonuses. A hit
    /// on a dead obstacle is ignored, so the reward is paid once.
    void collided(const BigNum& damage);
    /// Leaves the battle: `killed` pays the reward and sends the attackers after
    /// the next target; false (the board is being cleared) pays nothing. The
    /// obstacle may die during this call.
    void dead(bool killed);

    void addAttacker(Turret* turret);
    void remAttacker(Turret* turret);
    /// Empties the list; the turrets forget this target.
    void clearAttacker();
    const std::vector<Turret*>& getAttackers() const { return m_attackers; }

    /// The radius: half the unscaled width of "outCircle".
    float getObstacleHeight() const { return m_size.width / 2.f; }
    sky::Size getSize() const { return m_size; }
    int getImageIndex() const { return m_imageIndex; }
    sky::Node* getCsbNode() const { return m_csbNode; }
    /// The life label of the layout ("lifeText"), or null; the HUD draws it again above its
    /// gauges (LifeOverlay).
    sky::Text* getLifeText() const;
    static constexpr sky::Color3B LIFEOUTLINE{31, 35, 64};  ///< the art's ink
    static constexpr float LIFEOUTLINEWIDTH = 3.f;           ///< design pixels
    void obstaclePause();
    void obstacleResume();

    const char* typeName() const override { return "Obstacle"; }

protected:
    Obstacle() = default;

    /// Endless animations of the variant's named parts.
    virtual void actionAfterActive() = 0;
    /// A new colour set: pictures of index 1 to 8.
    virtual void updateImage() = 0;

    /// Loads "model/<file>" of the current layout folder as the only child.
    bool loadLayout(const std::string& file);
    sky::Node* part(const std::string& name) const;
    /// Sets a sprite's or an image view's picture to `pattern` with the image index.
    void setPicture(const std::string& name, const char* pattern) const;
    /// A whole turn clockwise every `seconds`, forever.
    void spin(const std::string& name, int seconds) const;
    /// Forever: scale to (p/10, q/10) and back in ROTATETIME each.
    void pulse(const std::string& name) const;
    void drawImageIndex();

public:
    // The variants' random draws (public for the tests).
    /// One spin period, MINACTIONTIME to MAXACTIONTIME seconds.
    static int drawPeriod();
    /// Two different periods a < b.
    static void drawPeriods(int& a, int& b);
    /// A pulse shape (p, q) in tenths, MINSCALE to MAXSCALE, never the two most lopsided.
    static void drawPulse(int& p, int& q);

private:
    void addBody();
    void updateLife();
    void showCollideAnim();

    ObstacleInfo m_info;
    sky::Node* m_csbNode = nullptr;    // child, owned by this node
    mutable sky::Text* m_lifeText = nullptr;  // in m_csbNode's tree, found on first use
    sky::RefPtr<sky::Action> m_shake;  // made on the first hit, run again on later ones
    sky::Size m_size;
    std::vector<Turret*> m_attackers;
    int m_imageIndex = 1;
};
