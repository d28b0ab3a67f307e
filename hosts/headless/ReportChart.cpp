// The run's chart (RunReport.h): two panels over the same minutes, levels
// above on a linear scale, money and strength below on a log scale, where an
// economy that grows by a steady factor draws a straight line.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "RunReport.h"
#include "base/Log.h"

namespace skybot {

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// Every horizontal position is derived from these two edges, so margins outside them must leave
// room for the right-aligned value labels.
constexpr double kLeft = 110, kRight = 1560;  // plot area, pixels
// Cairo's y grows downwards, so element 0 is the upper edge and the smaller number; y() and
// panel() depend on that order.
constexpr double kTopPanel[2] = {90, 470};    // top and bottom edge of the levels panel
constexpr double kLowPanel[2] = {560, 930};   // of the money panel

struct Rgb {
    double r, g, b;
};
constexpr Rgb kLevelColour{0.13, 0.40, 0.80};
constexpr Rgb kTurretColour{0.93, 0.50, 0.10};
constexpr Rgb kCoinColour{0.80, 0.62, 0.00};
constexpr Rgb kPowerColour{0.15, 0.60, 0.25};
constexpr Rgb kGameOverColour{0.85, 0.15, 0.15};

using Series = std::function<double(const RunSample&)>;

// 1, 2 or 5 times a power of ten, so that about `ticks` steps cover `span`.
double niceStep(double span, int ticks) {
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    // Reached only when rounding in log10 or pow leaves raw a hair above ten times the power.
    return 10.0 * power;
}

// Decades read as the game writes money: 1K, 1M, 1B, 1T, 1q, 1Q, then powers of ten.
std::string decadeLabel(int decade) {
    static const char* const units[] = {"", "K", "M", "B", "T", "q", "Q"};
    if (decade < 0) return "";
    // Whole thousands take the bare unit: decade 6 gives index 2, "1M". Beyond the last unit the
    // test fails and the exponent form below is used.
    if (decade % 3 == 0 && decade / 3 < 7) return std::string("1") + units[decade / 3];
    if (decade < 21) {
        static const char* const lead[] = {"1", "10", "100"};
        // The remainder picks the leading figure and the quotient the unit, so decade 7 reads
        // "10M" and decade 20 reads "100Q".
        return std::string(lead[decade % 3]) + units[decade / 3];
    }
    return "1e" + std::to_string(decade);
}

class Chart {
public:
    // Keeps a reference to the samples, so the vector must outlive the chart. It must not be empty
    // and must be in time order, since the last minute becomes the right edge of the plot. The
    // floor of one minute keeps x() from dividing by zero.
    Chart(cairo_t* cr, const std::vector<RunSample>& samples) : m_cr(cr), m_samples(samples) {
        m_maxMinute = std::max(1.0, samples.back().minute);
    }

    double x(double minute) const { return kLeft + (kRight - kLeft) * minute / m_maxMinute; }

    // py is the baseline, and alignX is the share of the text's width that lies left of px: 0
    // starts there, 0.5 centres, 1 ends there. The text takes the current source colour, so
    // callers set it first, and the chosen font stays selected afterwards.
    void text(double px, double py, const std::string& s, double size, bool bold = false,
              double alignX = 0.0) {
        cairo_select_font_face(m_cr, "Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(m_cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(m_cr, s.c_str(), &e);
        cairo_move_to(m_cr, px - alignX * e.x_advance, py);
        cairo_show_text(m_cr, s.c_str());
    }

    void colour(Rgb c, double alpha = 1.0) { cairo_set_source_rgba(m_cr, c.r, c.g, c.b, alpha); }

    // Frame, horizontal grid with labels, vertical minute grid, panel title.
    void panel(const double edge[2], double low, double high, double step, const std::string& title,
               const std::function<std::string(double)>& label) {
        cairo_set_line_width(m_cr, 1.0);
        // The sum of repeated steps can drift slightly past high; the tolerance keeps the topmost
        // grid line from being dropped.
        for (double v = low; v <= high + step * 1e-6; v += step) {
            const double py = y(edge, low, high, v);
            colour({0.85, 0.85, 0.85});
            cairo_move_to(m_cr, kLeft, py);
            cairo_line_to(m_cr, kRight, py);
            cairo_stroke(m_cr);
            colour({0.25, 0.25, 0.25});
            text(kLeft - 12, py + 6, label(v), 17, false, 1.0);
        }
        // Both panels compute this from the same longest minute, so their vertical grids line up.
        const double minuteStep = niceStep(m_maxMinute, 12);
        for (double m = 0; m <= m_maxMinute + 1e-9; m += minuteStep) {
            colour({0.92, 0.92, 0.92});
            cairo_move_to(m_cr, x(m), edge[0]);
            cairo_line_to(m_cr, x(m), edge[1]);
            cairo_stroke(m_cr);
            colour({0.25, 0.25, 0.25});
            char tick[32];
            std::snprintf(tick, sizeof tick, "%g", m);
            text(x(m), edge[1] + 24, tick, 17, false, 0.5);
        }
        // The frame comes after the grid, so that its darker stroke covers the ends of the pale
        // lines.
        colour({0.3, 0.3, 0.3});
        cairo_set_line_width(m_cr, 1.5);
        cairo_rectangle(m_cr, kLeft, edge[0], kRight - kLeft, edge[1] - edge[0]);
        cairo_stroke(m_cr);
        colour({0.1, 0.1, 0.1});
        text(kLeft, edge[0] - 12, title, 21, true);
    }

    // Builds one path through all samples and strokes it once, which is what lets the round joins
    // apply at the corners. Values outside low to high are flattened onto the panel's edge by y().
    void line(const double edge[2], double low, double high, Rgb c, const Series& value) {
        colour(c);
        cairo_set_line_width(m_cr, 3.0);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        for (size_t i = 0; i < m_samples.size(); ++i) {
            const double px = x(m_samples[i].minute);
            const double py = y(edge, low, high, value(m_samples[i]));
            if (i == 0) {
                cairo_move_to(m_cr, px, py);
            } else {
                cairo_line_to(m_cr, px, py);
            }
        }
        cairo_stroke(m_cr);
    }

    // Keys in a row along the panel's top edge, inside it.
    void legend(const double edge[2], const std::vector<std::pair<Rgb, std::string>>& keys) {
        double px = kLeft + 16;
        for (const auto& [c, name] : keys) {
            colour(c);
            cairo_rectangle(m_cr, px, edge[0] + 14, 26, 8);
            cairo_fill(m_cr);
            colour({0.1, 0.1, 0.1});
            text(px + 34, edge[0] + 24, name, 18);
            cairo_text_extents_t e;
            // Measures with the font that text() has just selected, so it has to follow that call.
            // The next key then starts after the swatch offset, the name's width and a 30 pixel
            // gap.
            cairo_text_extents(m_cr, name.c_str(), &e);
            px += 34 + e.x_advance + 30;
        }
    }

    // One mark per minute that had lost waves, on the levels panel's floor, with their number.
    void gameOvers(const double edge[2]) {
        // The counter is cumulative, so each mark needs the difference from the previous sample,
        // and the loop starts at the second one. Counts of 3, 3, 5 give a single mark labelled 2,
        // midway between the last two samples. The counter must never fall, because the
        // subtraction is unsigned.
        for (size_t i = 1; i < m_samples.size(); ++i) {
            const uint64_t lost = m_samples[i].gameOvers - m_samples[i - 1].gameOvers;
            if (lost == 0) continue;
            const double px = (x(m_samples[i - 1].minute) + x(m_samples[i].minute)) * 0.5;
            colour(kGameOverColour);
            cairo_move_to(m_cr, px, edge[1] - 4);
            cairo_line_to(m_cr, px - 7, edge[1] - 18);
            cairo_line_to(m_cr, px + 7, edge[1] - 18);
            cairo_close_path(m_cr);
            cairo_fill(m_cr);
            if (lost > 1) text(px, edge[1] - 22, std::to_string(lost), 13, true, 0.5);
        }
    }

private:
    static double y(const double edge[2], double low, double high, double v) {
        // An empty range maps to the bottom edge instead of dividing by zero. With edges 90 and
        // 470 and a range of 0 to 10, the value 5 gives t = 0.5 and lands at 280.
        const double t = high > low ? (v - low) / (high - low) : 0.0;
        return edge[1] - (edge[1] - edge[0]) * std::clamp(t, 0.0, 1.0);
    }

    cairo_t* m_cr;
    const std::vector<RunSample>& m_samples;
    double m_maxMinute = 1.0;
};

void drawLevels(Chart& chart, const std::vector<RunSample>& samples) {
    int top = 0;
    for (const RunSample& s : samples) top = std::max({top, s.level, s.topTurretLevel});
    // Rounds up to a multiple of five, and at least ten: a top of 27 gives 30 with a step of 5, a
    // top of 8 gives 10 with a step of 1.
    const double high = std::max(10.0, std::ceil(top / 5.0) * 5.0);
    const double step = high > 25 ? 5 : high > 10 ? 2 : 1;
    chart.panel(kTopPanel, 0, high, step, "Player level and top turret level",
                [](double v) { return std::to_string(static_cast<int>(std::lround(v))); });
    chart.line(kTopPanel, 0, high, kLevelColour, [](const RunSample& s) { return s.level; });
    chart.line(kTopPanel, 0, high, kTurretColour, [](const RunSample& s) { return s.topTurretLevel; });
    chart.gameOvers(kTopPanel);
    chart.legend(kTopPanel, {{kLevelColour, "player level"},
                             {kTurretColour, "top turret level"},
                             {kGameOverColour, "lost waves in that minute"}});
}

void drawMoney(Chart& chart, const std::vector<RunSample>& samples) {
    double most = 1.0;
    for (const RunSample& s : samples)
        most = std::max({most, decimalLog10(s.coins), decimalLog10(s.battlePower)});
    // The small addition leaves headroom, so a peak of exactly 6 decades gets a scale up to 7 and
    // does not run along the frame.
    const double high = std::ceil(most + 0.05);
    const double step = high > 24 ? 6 : high > 12 ? 3 : 1;
    // Raises the scale to a whole number of steps so that the last grid line meets the frame: high
    // 14 has step 3 and becomes 15, labelled 1, 1K, 1M, 1B, 1T, 1q.
    const double top = std::ceil(high / step) * step;
    chart.panel(kLowPanel, 0, top, step, "Coins and battle power (log scale)",
                [](double v) { return decadeLabel(static_cast<int>(std::lround(v))); });
    // An amount of zero has the logarithm 0 here, so it is drawn on the floor, level with an
    // amount of one.
    chart.line(kLowPanel, 0, top, kCoinColour, [](const RunSample& s) { return decimalLog10(s.coins); });
    chart.line(kLowPanel, 0, top, kPowerColour,
               [](const RunSample& s) { return decimalLog10(s.battlePower); });
    chart.legend(kLowPanel, {{kCoinColour, "coins held"}, {kPowerColour, "battle power (all turrets)"}});
}

}  // namespace

bool drawReportChart(const std::vector<RunSample>& samples, const std::string& title,
                     const std::string& path) {
    // A line needs two points, and this also guards the Chart constructor, which reads the last
    // sample.
    if (samples.size() < 2) {
        sky::logError("chart " + path + " not drawn: the run was shorter than a game minute");
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    // A new ARGB32 surface is transparent, so the white background has to be painted before
    // anything else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    Chart chart(cr, samples);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    chart.text(kLeft, 44, title, 28, true);
    drawLevels(chart, samples);
    drawMoney(chart, samples);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    chart.text((kLeft + kRight) * 0.5, kHeight - 18, "game minutes", 19, false, 0.5);

    // Drawing is over, so the context can go first; the surface lives on through its own reference
    // until the file is written.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // The chart is drawn once, at the end of the run: hand the font caches back
    // so that the leak checker sees a clean exit.
    cairo_debug_reset_static_data();
    // Must follow the reset above, since cairo's font caches hold fontconfig objects until then.
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
        sky::logError("chart " + path + " cannot be written: " + cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace skybot
