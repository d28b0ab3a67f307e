#include "Effects.h"

#include <cmath>

namespace sky::sound {
namespace {

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A bell-like tone: a sine with two quieter overtones that decay faster.
void bell(Buffer& b, double start, double hz, double decay, double gain) {
    addTone(b, start, decay * 6, Wave::Sine, constant(hz), pluck(0.004, decay), gain);
    addTone(b, start, decay * 4, Wave::Sine, constant(hz * 2.01), pluck(0.003, decay * 0.5), gain * 0.35);
    addTone(b, start, decay * 3, Wave::Sine, constant(hz * 3.02), pluck(0.002, decay * 0.3), gain * 0.15);
}

// A bullet leaves a turret: a quick falling "pew". Quiet, since many play each second.
Buffer shoot() {
    Buffer b(0.09);
    addTone(b, 0, 0.09, Wave::Square, glide(1500, 420, 0.08), pluck(0.002, 0.025), 0.5);
    addTone(b, 0, 0.09, Wave::Sine, glide(3000, 840, 0.08), pluck(0.001, 0.015), 0.2);
    finish(b, 0.45);
    return b;
}

// An obstacle bursts: a low thump under a noise burst that darkens as it fades.
Buffer boom() {
    Buffer b(0.5);
    addTone(b, 0, 0.35, Wave::Sine, glide(140, 40, 0.3), pluck(0.003, 0.07), 0.7);
    addNoise(b, 0, 0.5, glide(5000, 250, 0.4), pluck(0.002, 0.12), 3.0, 7);
    addNoise(b, 0, 0.06, constant(9000), pluck(0.001, 0.015), 0.8, 11);
    finish(b, 0.85);
    return b;
}

// Two turrets merge: a rising double blip that lands on a bright bell.
Buffer merge() {
    Buffer b(0.45);
    addTone(b, 0, 0.08, Wave::Triangle, glide(note(3), note(10), 0.07), pluck(0.003, 0.04), 0.6);
    addTone(b, 0.07, 0.08, Wave::Triangle, glide(note(10), note(15), 0.07), pluck(0.003, 0.04), 0.6);
    bell(b, 0.13, note(15), 0.09, 0.7);
    addNoise(b, 0, 0.15, glide(800, 5000, 0.15), ahr(0.05, 0.03, 0.07), 0.15, 3);
    finish(b, 0.8);
    return b;
}

// A new turret level is unlocked: a bright major arpeggio with a shimmering top note.
Buffer maxFort() {
    Buffer b(1.0);
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        double at = i * 0.09;
        addTone(b, at, 0.5, Wave::Triangle, constant(note(steps[i])), pluck(0.005, 0.12), 0.45);
        bell(b, at, note(steps[i] + 12), 0.08, 0.25);
    }
    addTone(
        b, 0.36, 0.64, Wave::Sine,
        [](double t) { return note(19) * (1 + 0.006 * std::sin(2 * M_PI * 6 * t)); }, pluck(0.01, 0.22), 0.5);
    bell(b, 0.36, note(27), 0.15, 0.2);
    finish(b, 0.8);
    return b;
}

// A button is tapped: a short soft click.
Buffer click() {
    Buffer b(0.05);
    addTone(b, 0, 0.05, Wave::Sine, glide(1400, 900, 0.03), pluck(0.001, 0.012), 0.8);
    addNoise(b, 0, 0.01, constant(7000), pluck(0.0005, 0.003), 0.4, 5);
    finish(b, 0.6);
    return b;
}

// The money box is emptied: a shower of coin pings.
Buffer coins() {
    Buffer b(0.8);
    const double times[] = {0, 0.06, 0.1, 0.17, 0.22, 0.3, 0.36, 0.45};
    for (int i = 0; i < 8; ++i) {
        double hz = 2100 + 140 * ((i * 5) % 7);
        addTone(b, times[i], 0.3, Wave::Sine, constant(hz), pluck(0.001, 0.05), 0.5);
        addTone(b, times[i], 0.2, Wave::Sine, constant(hz * 1.51), pluck(0.001, 0.03), 0.3);
        addTone(b, times[i], 0.15, Wave::Sine, constant(hz * 2.63), pluck(0.001, 0.02), 0.15);
    }
    finish(b, 0.75);
    return b;
}

// Speed-up time added: a short rising chirp.
Buffer speedUpShort() {
    Buffer b(0.3);
    auto rising = [](double t) {
        return 380 * std::pow(3.2, t / 0.28) * (1 + 0.03 * std::sin(2 * M_PI * 30 * t));
    };
    addTone(b, 0, 0.3, Wave::Triangle, rising, ahr(0.01, 0.16, 0.13), 0.5);
    addTone(b, 0, 0.3, Wave::Square, rising, ahr(0.01, 0.1, 0.15), 0.12);
    addTone(b, 0, 0.3, Wave::Sine, glide(760, 2400, 0.28), ahr(0.01, 0.2, 0.09), 0.3);
    finish(b, 0.7);
    return b;
}

// Auto-merge time added: a longer power-up sweep that ends on a bell.
Buffer speedUpLong() {
    Buffer b(0.7);
    addTone(b, 0, 0.45, Wave::Saw, glide(300, 1300, 0.42), ahr(0.02, 0.33, 0.1), 0.25);
    addTone(b, 0, 0.45, Wave::Saw, glide(303, 1313, 0.42), ahr(0.02, 0.33, 0.1), 0.25);
    addTone(
        b, 0, 0.45, Wave::Sine,
        [](double t) {
            return 600 * std::pow(4.4, std::min(1.0, t / 0.42)) * (1 + 0.05 * std::sin(2 * M_PI * 18 * t));
        },
        ahr(0.02, 0.33, 0.1), 0.3);
    bell(b, 0.42, note(22), 0.1, 0.6);
    finish(b, 0.75);
    return b;
}

}  // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> all = {
        {"MaxFort.mp3", "a new turret level is unlocked", maxFort},
        {"ButtonClick2.mp3", "a button is tapped", click},
        {"SpeedUp2.mp3", "auto-merge time is added", speedUpLong},
        {"MergeFort2.mp3", "two turrets merge", merge},
        {"boomb.mp3", "an obstacle is destroyed", boom},
        {"openPiggy.mp3", "the money box is emptied", coins},
        {"SpeedUp1.mp3", "speed-up time is added", speedUpShort},
        {"shoot1.mp3", "a bullet is launched", shoot},
    };
    return all;
}

}  // namespace sky::sound
