/*
 * Draws the finished pictures onto one PNG for viewing: rows of cells on top, and below them a
 * half-size play screen. layout lists what goes into the rows; writeContactSheet first measures
 * them to size the sheet, then walks them again with the same arithmetic to draw. Pictures are
 * read through load into one cache, which both parts share and which owns the surfaces. A picture
 * that cannot be read does not stop the sheet from being written, but the call then returns false
 * and error holds the latest failure.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "Draw.h"

namespace sky::art {
namespace {

struct Cell {
    std::vector<std::string> layers;  // stacked centred, first at the back
    // An upper limit: writeContactSheet shrinks a layer further when it would not fit its cell.
    double scale = 1.0;
};

struct Row {
    int cell;  // square cell size in pixels
    Rgb background;
    std::vector<Cell> cells;
};

constexpr int kSheetWidth = 1800;
constexpr int kGap = 8;

// pattern must hold exactly one conversion, for an int. Text beyond 255 characters is cut off by
// snprintf and not reported.
std::string fmt(const char* pattern, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

std::vector<Row> layout() {
    std::vector<Row> rows;
    Row turrets{160, palette::navy, {}};
    for (int i = 0; i <= 50; ++i)
        turrets.cells.push_back({{"res/board/foot_active.png", fmt("res/turret/aircraft_%d.png", i)}});
    rows.push_back(turrets);
    Row bullets{60, palette::navy, {}};
    for (int i = 1; i <= 50; ++i) bullets.cells.push_back({{fmt("res/bullet/bullet_%d.png", i)}});
    bullets.cells.push_back({{"res/bullet/blast.png"}, 0.6});
    bullets.cells.push_back({{"res/bullet/trail.png"}, 0.6});
    rows.push_back(bullets);
    // Obstacles as their layouts stack them: baseboard, patterns, inner circle, outer ring.
    const char* patterns[] = {"hexagram", "flower", "triangle", "black", "irregular"};
    Row obstacles{200, palette::navy, {}};
    for (int k = 1; k <= 8; ++k) {
        for (int v = 0; v < 6; ++v) {
            Cell c;
            c.layers.push_back(fmt("res/obstacle/hyaline_%d.png", k));
            // patterns has five entries, so v = 5 must not index it; that cell goes without a
            // pattern.
            if (v < 5)
                c.layers.push_back(fmt((std::string("res/obstacle/") + patterns[v] + "_%d.png").c_str(), k));
            if (v == 0) c.layers.push_back(fmt("res/obstacle/shine_%d.png", k));
            if (v == 3 || v == 4 || v == 5) c.layers.push_back(fmt("res/obstacle/six_%d.png", k));
            c.layers.push_back(fmt("res/obstacle/stroke_%d.png", k));
            c.scale = 0.45;
            obstacles.cells.push_back(c);
        }
    }
    obstacles.cells.push_back({{"res/obstacle/star_ball.png", "res/obstacle/star_pattern.png"}, 0.45});
    // Replaces the 200 given above. It must happen before push_back, which copies the row.
    obstacles.cell = 100;
    rows.push_back(obstacles);
    Row frames{120, palette::navy, {}};
    for (const char* anim : {"new_turret", "hud_level_up_light", "sign_in"})
        for (int i = 10001; i <= 10012; ++i)
            frames.cells.push_back({{fmt((std::string("res/anim/frame/") + anim + "/%d.png").c_str(), i)}});
    rows.push_back(frames);
    Row icons{110, palette::paper, {}};
    for (const char* p : {"common/accelerate",
                          "common/merge",
                          "common/coin",
                          "common/coin_pile",
                          "common/star",
                          "common/video",
                          "common/lock",
                          "common/close",
                          "common/back",
                          "common/plus",
                          "common/check",
                          "common/settings",
                          "common/shop",
                          "common/piggy",
                          "common/gift",
                          "common/debug",
                          "gift/case_blue",
                          "gift/case_red",
                          "gift/ufo",
                          "shop/small_stars",
                          "shop/small_video",
                          "shop/small_lock",
                          "shop/atk",
                          "shop/price_reduction",
                          "star_buy/hot",
                          "star_buy/best",
                          "hud/aim",
                          "hud/bin",
                          "hud/level_badge",
                          "hud/warn_icon",
                          "set/sound_on",
                          "set/sound_off",
                          "set/vibration_on",
                          "set/vibration_off",
                          "set/toggle_on",
                          "set/toggle_off",
                          "anim/particle/coin",
                          "common/battery_bg",
                          "common/battery_cell",
                          "board/foot_idle",
                          "board/foot_active",
                          "hud/btn_round"})
        icons.cells.push_back({{std::string("res/") + p + ".png"}});
    for (int i = 1; i <= 7; ++i) icons.cells.push_back({{fmt("res/star_buy/stars_%d.png", i)}});
    rows.push_back(icons);
    Row buttons{300, palette::paper, {}};
    for (const char* p : {"shop/button_xxash",
                          "shop/button_xxblue",
                          "shop/button_xxpurple",
                          "shop/button_xxyellow",
                          "shop/button_xxblack",
                          "common/btn_green",
                          "common/btn_blue",
                          "common/btn_yellow",
                          "common/btn_red",
                          "common/btn_grey",
                          "hud/btn_buy",
                          "hud/btn_levelup",
                          "hud/tip_bubble",
                          "hud/counter_bg",
                          "hud/progress_bg",
                          "common/title_ribbon",
                          "level_upgrade_1/frame_ash",
                          "level_upgrade_1/frame_red",
                          "level_upgrade_1/frame_green",
                          "sign_in/day",
                          "sign_in/day_today",
                          "sign_in/day_done",
                          "sign_in/day_big",
                          "shop/tab_marker",
                          "common/light_rays",
                          "common/panel_small",
                          "common/panel_medium",
                          "common/panel_large",
                          "hud/warn_strip",
                          "hud/warn_band",
                          "hud/line_warning",
                          "hud/line_bottom",
                          "hud/top_bar",
                          "hud/bottom_bar",
                          "common/row_bg"})
        buttons.cells.push_back({{std::string("res/") + p + ".png"}});
    rows.push_back(buttons);
    return rows;
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The returned surface belongs to the cache: callers must not destroy it, and it stays valid as
// long as the cache does. The key is the path without dir, so one cache must serve one directory.
// A failed read returns null, sets error and is not remembered, so the same path is tried again
// next time.
cairo_surface_t* load(std::map<std::string, SurfacePtr>& cache, const std::string& dir,
                      const std::string& path, std::string& error) {
    auto it = cache.find(path);
    if (it != cache.end()) return it->second.get();
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + path).c_str());
    // cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer, and even that error surface has to be released.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read " + path;
        cairo_surface_destroy(s);
        return nullptr;
    }
    cache.emplace(path, SurfacePtr(s, cairo_surface_destroy));
    return s;
}

// Draws a picture centred at (x, y) in the current user space.
bool place(cairo_t* cr, std::map<std::string, SurfacePtr>& cache, const std::string& dir,
           const std::string& path, double x, double y, double scale, double turnDeg, std::string& error) {
    cairo_surface_t* s = load(cache, dir, path, error);
    if (!s) return false;
    double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    // cairo applies the last transformation first: the picture is shifted by half its size so that
    // its middle lies at the origin, then scaled, turned there and finally moved to (x, y). With y
    // pointing down, a positive angle turns clockwise.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turnDeg * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, -w / 2, -h / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

// The play screen as the game will roughly lay it out on a 1080 x 1920 screen, drawn at
// half size. The backdrop shows the stretch where its two copies overlap, so a seam would show.
bool drawPlayScreen(cairo_t* cr, std::map<std::string, SurfacePtr>& cache, const std::string& dir,
                    std::string& error) {
    // One copy of the backdrop is F = 4.5 screens tall, 8640 units, and neighbouring copies share
    // the fraction v of it, 691.2 units.
    const double W = 1080, H = 1920, F = 4.5, v = 0.08;
    cairo_surface_t* bg = load(cache, dir, "res/bg/backdrop.png", error);
    // Without the backdrop nothing of the play screen is drawn; other missing pictures just leave
    // a gap.
    if (!bg) return false;
    double bw = cairo_image_surface_get_width(bg), bh = cairo_image_surface_get_height(bg);
    const double windowBottom = 3.6 * H;  // world y of the screen's lower edge (y up)
    // World positions of the two lower edges: -691.2 and 7257.6. The first copy ends at 7948.8, so
    // they overlap from 7257.6 to 7948.8, inside the visible stretch from 6912 to 8832.
    for (double lower : {-(H * F * v), H * F * (1 - 2 * v)}) {
        cairo_save(cr);
        // Set in screen units before the move and the scaling, because a copy is much taller than
        // the screen and would run over the rows above.
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_clip(cr);
        // World y points up and screen y down, hence the subtraction. The copies start at 883.2
        // and -7065.6, which puts their overlap between 883.2 and 1574.4 on the screen.
        double top = windowBottom + H - (lower + H * F);  // screen y of the picture's top edge
        cairo_translate(cr, 0, top);
        cairo_scale(cr, W / bw, H * F / bh);
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    bool ok = true;
    auto put = [&](const std::string& path, double x, double y, double scale = 1, double turn = 0) {
        // place stands first so that it runs even after a failure; with ok in front, one missing
        // picture would keep the rest from being drawn.
        ok = place(cr, cache, dir, path, x, y, scale, turn, error) && ok;
    };
    // Stacks one obstacle in the order layout uses. variant indexes patterns and must be 0 to 4, k
    // picks the numbered pictures, and the pattern alone is turned, by 17 degrees for each k: 51
    // degrees at k = 3.
    auto ball = [&](int variant, int k, double x, double y, double scale) {
        const char* patterns[] = {"hexagram", "flower", "triangle", "black", "irregular"};
        put("res/obstacle/hyaline_" + std::to_string(k) + ".png", x, y, scale);
        put(std::string("res/obstacle/") + patterns[variant] + "_" + std::to_string(k) + ".png", x, y, scale,
            k * 17);
        if (variant >= 3) put("res/obstacle/six_" + std::to_string(k) + ".png", x, y, scale);
        if (variant == 0) put("res/obstacle/shine_" + std::to_string(k) + ".png", x, y, scale);
        put("res/obstacle/stroke_" + std::to_string(k) + ".png", x, y, scale);
    };
    // Later pictures cover earlier ones, so the warning band and lines go down before the
    // obstacles, and the top and bottom bars come before the items that sit on them.
    put("res/hud/warn_band.png", W / 2, 1090 - 120);
    put("res/hud/line_warning.png", W / 2, 940);
    put("res/hud/line_bottom.png", W / 2, 1090);
    ball(0, 1, 250, 420, 1.0);
    ball(1, 3, 640, 330, 0.8);
    ball(2, 5, 860, 560, 0.9);
    ball(3, 7, 420, 720, 0.75);
    ball(4, 4, 760, 860, 0.7);
    put("res/obstacle/star_ball.png", 180, 930, 0.6);
    put("res/obstacle/star_pattern.png", 180, 930, 0.6, 20);
    for (int i = 0; i < 6; ++i)
        put("res/bullet/bullet_" + std::to_string(8 + i * 8) + ".png", 220 + i * 130, 900 - i * 60, 0.6,
            -8 + i * 4);
    put("res/bullet/blast.png", 700, 650, 0.7, 30);
    put("res/hud/aim.png", 520, 560);
    put("res/hud/top_bar.png", W / 2, 120);
    put("res/hud/level_badge.png", 110, 110, 0.9);
    put("res/hud/progress_bg.png", 420, 150);
    put("res/hud/counter_bg.png", 720, 70);
    put("res/common/coin.png", 600, 70, 0.6);
    put("res/hud/counter_bg.png", 720, 170);
    put("res/common/star.png", 600, 170, 0.6);
    put("res/common/plus.png", 850, 170, 0.6);
    put("res/common/settings.png", 990, 110, 0.8);
    const int active[] = {3, 12, 24, 37, 48};
    // Two rows of five, read as row * 5 + i. A 0 stands for no turret and puts a gift case on the
    // foot, here in the last place of the second row.
    const int idle[] = {1, 1, 7, 15, 19, 28, 33, 42, 46, 0};
    for (int i = 0; i < 5; ++i) {
        double x = 140 + i * 200;
        put("res/board/foot_active.png", x, 1200);
        put("res/turret/aircraft_" + std::to_string(active[i]) + ".png", x, 1195);
        for (int row = 0; row < 2; ++row) {
            double y = 1390 + row * 190;
            put("res/board/foot_idle.png", x, y);
            int level = idle[row * 5 + i];
            if (level > 0)
                put("res/turret/aircraft_" + std::to_string(level) + ".png", x, y - 4);
            else
                put("res/gift/case_blue.png", x, y - 4);
        }
    }
    put("res/hud/bottom_bar.png", W / 2, H - 140);
    put("res/common/shop.png", 110, H - 130, 0.9);
    put("res/hud/btn_buy.png", 540, H - 130);
    put("res/turret/aircraft_12.png", 470, H - 140, 0.6);
    put("res/hud/bin.png", 790, H - 130, 0.8);
    put("res/common/piggy.png", 960, H - 130, 0.7);
    put("res/gift/ufo.png", 860, 240, 0.8);
    return ok;
}

}  // namespace

// Returns true when the pictures were all read and the PNG was written. After a missing picture
// the file is still written, so false does not mean that there is no sheet.
bool writeContactSheet(const std::string& assetDir, const std::string& file, std::string& error) {
    std::vector<Row> rows = layout();
    // Measure: rows wrap at the sheet width.
    int height = kGap;
    for (const Row& r : rows) {
        // For cells of 160 this is 1792 / 168, ten to a line. The lower bound of 1 keeps the next
        // division from dividing by zero if a cell is wider than the sheet.
        int perLine = std::max(1, (kSheetWidth - kGap) / (r.cell + kGap));
        // Rounds up: 51 turret cells at ten to a line need (51 + 9) / 10 = 6 lines, which add 6 *
        // 168 + 8 = 1016 pixels.
        int lines = (static_cast<int>(r.cells.size()) + perLine - 1) / perLine;
        height += lines * (r.cell + kGap) + kGap;
    }
    const int mockTop = height;
    height += 960 + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    setSource(cr, hex(0x30343f));
    cairo_paint(cr);
    std::map<std::string, SurfacePtr> cache;
    int y = kGap;
    bool ok = true;
    for (const Row& r : rows) {
        int perLine = std::max(1, (kSheetWidth - kGap) / (r.cell + kGap));
        for (size_t i = 0; i < r.cells.size(); ++i) {
            int x = kGap + static_cast<int>(i % perLine) * (r.cell + kGap);
            int cy = y + static_cast<int>(i / perLine) * (r.cell + kGap);
            cairo_rectangle(cr, x, cy, r.cell, r.cell);
            setSource(cr, r.background);
            cairo_fill(cr);
            for (const std::string& layer : r.cells[i].layers) {
                cairo_surface_t* s = load(cache, assetDir, layer, error);
                if (!s) {
                    ok = false;
                    continue;
                }
                double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
                // The strictest limit wins, and small pictures are not enlarged. The blast is 96
                // pixels square in a 60 pixel cell, where 0.625 would fit, so its own limit of 0.6
                // applies.
                double k = std::min({r.cells[i].scale, r.cell / w, r.cell / h});
                cairo_save(cr);
                cairo_rectangle(cr, x, cy, r.cell, r.cell);
                cairo_clip(cr);
                cairo_translate(cr, x + r.cell / 2.0, cy + r.cell / 2.0);
                cairo_scale(cr, k, k);
                cairo_set_source_surface(cr, s, -w / 2, -h / 2);
                cairo_paint(cr);
                cairo_restore(cr);
            }
        }
        int lines = (static_cast<int>(r.cells.size()) + perLine - 1) / perLine;
        // Must advance by the same amount as the measuring loop, or the last row could run into
        // the play screen at mockTop.
        y += lines * (r.cell + kGap) + kGap;
    }
    cairo_save(cr);
    // From here on coordinates are those of a 1080 x 1920 screen; they land on 540 x 960 pixels
    // below the rows.
    cairo_translate(cr, kGap, mockTop);
    cairo_scale(cr, 0.5, 0.5);
    ok = drawPlayScreen(cr, cache, assetDir, error) && ok;
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
    cairo_surface_destroy(sheet);
    // Checked last, so a failed write replaces an earlier message about a picture.
    if (status != CAIRO_STATUS_SUCCESS) {
        error = file + ": " + cairo_status_to_string(status);
        return false;
    }
    return ok;
}

}  // namespace sky::art
