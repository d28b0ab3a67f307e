// The four kinds of buff and the modifiers of GameData they own:
//   CoinBuff       coinAddition 5 (each obstacle pays six times), event 7020 on / off
//   SpeedUpBuff    speedUpFactor and bulletSpeedFactor 1 (twice the fire rate and
//                  bullet speed), event 35000 with the seconds left
//   AutoMergeBuff  autoMergeOn, event 35100 with the seconds left
//   AttackBuff     no effect; nothing grants it
//
// Thread rule: game thread only.
#pragma once

#include "buff/BuffBase.h"

class CoinBuff : public BuffBase {
protected:
    void inflictionEffect() override;
    void cancleEffect() override;
    void update() override {}
};

class SpeedUpBuff : public BuffBase {
protected:
    void inflictionEffect() override;
    void cancleEffect() override;
    void update() override;
};

class AutoMergeBuff : public BuffBase {
protected:
    void inflictionEffect() override;
    void cancleEffect() override;
    void update() override;
};

class AttackBuff : public BuffBase {
protected:
    void inflictionEffect() override {}
    void cancleEffect() override {}
    void update() override {}
};
