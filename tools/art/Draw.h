// Small Cairo helpers that keep every painter in the house style: outlined fills with round
// joins, glossy highlights, soft shadows, common shapes. All coordinates are user space of
// the cairo_t; widths given "in pixels" are output pixels whatever the current transform.
#pragma once

#include <cairo.h>

#include <vector>

#include "Style.h"

namespace sky::art {

struct Pt {
    double x, y;
};

void setSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void setLineWidthPx(cairo_t* cr, double px);

// Paths (each starts a new sub-path and closes it).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void polygon(cairo_t* cr, const std::vector<Pt>& pts);
/// A left-right symmetric polygon about x = cx from its right half, listed top to bottom.
void mirrored(cairo_t* cr, double cx, const std::vector<Pt>& rightHalf);
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turnDeg = 0);

/// Fills the current path with `fill`, then strokes it with the ink outline; the path is consumed.
void fillInk(cairo_t* cr, Rgb fill, double outlinePx = kOutline);
/// Fills the current path with a top-to-bottom gradient, then strokes with ink.
void fillInkV(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double outlinePx = kOutline);
/// Strokes the current path with ink only.
void strokeInk(cairo_t* cr, double outlinePx = kOutline);
/// A soft drop shadow of the current path, offset down by dy pixels; the path is kept.
void shadow(cairo_t* cr, double dy, double alpha = 0.25);

/// The white gloss of a rounded button or panel: a lighter rounded band in the top part.
void glossBand(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);
/// A small white shine mark (a curved stroke) at the upper left of a round shape.
void shineArc(cairo_t* cr, double cx, double cy, double r, double widthPx, double alpha = 0.7);

/// Lines with round caps in ink or a colour.
void line(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double widthPx, double alpha = 1.0);

/// A raised, glossy button face: a darker lip below, a gradient face, a gloss band, ink outline.
void button3d(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double radius);

/// A glossy coin (used by icons, particles and piles).
void coin(cairo_t* cr, double cx, double cy, double r, double outlinePx);
/// A five-pointed glossy star.
void star(cairo_t* cr, double cx, double cy, double r, double outlinePx, Rgb fill = palette::starYellow);

/// Deterministic pseudo-random numbers in [0, 1) from integers: the same inputs always give
/// the same picture, on every machine.
double hash01(unsigned a, unsigned b = 0, unsigned c = 0);

}  // namespace sky::art
