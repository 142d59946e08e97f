/*
 * Holds the built-in backgrounds as complete SVG documents in string literals, so the views stay
 * valid for the whole run. Each draws on a 1920 by 1080 viewBox without a fixed size and first
 * fills it with one rectangle, then lays any shapes over it. The raw strings need the "svg"
 * delimiter, because fill="url(#a1)" contains the very characters that would end a plain raw
 * string. Gradient and pattern ids differ between the pictures, so several can be inlined in one
 * page without clashing.
 */
#include "KelvoAssetKit/brandkits/BrandkitBackgroundAssets.hpp"

namespace kelvo::assets::BrandkitBackgroundAssets {

// Both bands use a2, which is clear at the left and right edges and strongest in the middle; the
// lower band's own opacity halves that peak from 0.8 to 0.4. Each path runs on to the bottom
// corners so that the area below the curve is filled.
const std::string_view kelvo_aurora = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="a1" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#0F172A"/>
      <stop offset="100%" stop-color="#1E1B4B"/>
    </linearGradient>
    <linearGradient id="a2" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0%" stop-color="#4F46E5" stop-opacity="0"/>
      <stop offset="50%" stop-color="#22D3EE" stop-opacity="0.8"/>
      <stop offset="100%" stop-color="#4F46E5" stop-opacity="0"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#a1)"/>
  <path d="M0,600 C400,400 800,800 1200,550 S1920,650 1920,650 L1920,1080 L0,1080 Z" fill="url(#a2)"/>
  <path d="M0,750 C500,600 900,900 1400,700 S1920,800 1920,800 L1920,1080 L0,1080 Z" fill="url(#a2)" opacity="0.5"/>
</svg>)svg";

// Six rings around the centre (960, 540), 100 units apart. The ring of radius 500 still fits the
// half height of 540; the one of 600 reaches 60 units past the top and bottom.
const std::string_view kelvo_circles = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="ci" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#0F172A"/>
      <stop offset="100%" stop-color="#312E81"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#ci)"/>
  <g fill="none" stroke="#6366F1" stroke-width="2" opacity="0.25">
    <circle cx="960" cy="540" r="100"/>
    <circle cx="960" cy="540" r="200"/>
    <circle cx="960" cy="540" r="300"/>
    <circle cx="960" cy="540" r="400"/>
    <circle cx="960" cy="540" r="500"/>
    <circle cx="960" cy="540" r="600"/>
  </g>
</svg>)svg";

// The first shape starts in the bottom left corner, so Z closes it along the bottom edge. The
// second starts at y 900 and needs the extra L0,1080, or Z would cut a slanted line from the
// bottom right corner. Its opacity of 0.4 lowers the right edge from 0.6 to 0.24.
const std::string_view kelvo_curves = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="c1" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#FDF4FF"/>
      <stop offset="100%" stop-color="#E0E7FF"/>
    </linearGradient>
    <linearGradient id="c2" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0%" stop-color="#7C3AED" stop-opacity="0.2"/>
      <stop offset="100%" stop-color="#4F46E5" stop-opacity="0.6"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#c1)"/>
  <path d="M0,1080 C300,800 600,900 960,700 S1600,500 1920,800 L1920,1080 Z" fill="url(#c2)"/>
  <path d="M0,900 C400,700 800,1000 1200,800 S1800,600 1920,700 L1920,1080 L0,1080 Z" fill="url(#c2)" opacity="0.4"/>
</svg>)svg";

// Ten parallel lines, each 300 units further right at the bottom than at the top, starting 200
// apart. The first begins at x -100 and enters the picture at y 360; the last leaves it on the
// right at y 792. Changing the slant means changing x2 on every line alike.
const std::string_view kelvo_diagonal_stripes =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="s" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#1E1B4B"/>
      <stop offset="100%" stop-color="#312E81"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#s)"/>
  <g stroke="#4F46E5" stroke-width="4" opacity="0.3">
    <line x1="-100" y1="0" x2="200" y2="1080"/>
    <line x1="100" y1="0" x2="400" y2="1080"/>
    <line x1="300" y1="0" x2="600" y2="1080"/>
    <line x1="500" y1="0" x2="800" y2="1080"/>
    <line x1="700" y1="0" x2="1000" y2="1080"/>
    <line x1="900" y1="0" x2="1200" y2="1080"/>
    <line x1="1100" y1="0" x2="1400" y2="1080"/>
    <line x1="1300" y1="0" x2="1600" y2="1080"/>
    <line x1="1500" y1="0" x2="1800" y2="1080"/>
    <line x1="1700" y1="0" x2="2000" y2="1080"/>
  </g>
</svg>)svg";

// The 60-unit tile divides the picture evenly into 32 by 18 dots, so none is cut at the edges. The
// dot sits in the tile's centre, clear of its borders, where it would be clipped. A pattern is not
// drawn by itself, so it may stand outside the defs.
const std::string_view kelvo_dots = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="d" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#F8FAFC"/>
      <stop offset="100%" stop-color="#E2E8F0"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#d)"/>
  <pattern id="dot" x="0" y="0" width="60" height="60" patternUnits="userSpaceOnUse">
    <circle cx="30" cy="30" r="3" fill="#94A3B8" opacity="0.4"/>
  </pattern>
  <rect width="1920" height="1080" fill="url(#dot)"/>
</svg>)svg";

// The pattern's path names no stroke: it inherits colour and width from the group around the defs,
// so moving the pattern out of that group would make the lines vanish. Each 80-unit tile draws
// only its top and left side, and the neighbours supply the rest. 24 columns fit exactly, while
// the 14th row is cut in half.
const std::string_view kelvo_grid = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#0F172A"/>
      <stop offset="100%" stop-color="#1E293B"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#g)"/>
  <g stroke="#334155" stroke-width="1">
    <defs>
      <pattern id="grid" width="80" height="80" patternUnits="userSpaceOnUse">
        <path d="M 80 0 L 0 0 0 80" fill="none"/>
      </pattern>
    </defs>
    <rect width="1920" height="1080" fill="url(#grid)"/>
  </g>
</svg>)svg";

// The pattern is drawn at half scale, so the 104 by 180 tile covers 52 by 90 units and the stroke
// is 1 wide; 12 rows fill the height. The upright sides lie on the tile's borders, where each tile
// shows one half of the stroke and its neighbour the other.
const std::string_view kelvo_hexagons = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="hx" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#1E1B4B"/>
      <stop offset="100%" stop-color="#0F172A"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#hx)"/>
  <pattern id="hex" x="0" y="0" width="104" height="180" patternUnits="userSpaceOnUse" patternTransform="scale(0.5)">
    <path d="M52,0 L104,30 L104,90 L52,120 L0,90 L0,30 Z" fill="none" stroke="#4F46E5" stroke-width="2" opacity="0.3"/>
  </pattern>
  <rect width="1920" height="1080" fill="url(#hex)"/>
</svg>)svg";

// Gradient coordinates are relative to the rectangle, so the middle colour runs through the top
// right and bottom left corners, whatever the picture's proportions.
const std::string_view kelvo_horizon = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="h" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#4F46E5"/>
      <stop offset="50%" stop-color="#7C3AED"/>
      <stop offset="100%" stop-color="#F97316"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#h)"/>
</svg>)svg";

// The lower edge of the first zigzag band is the upper edge of the second, point for point (0,540
// to 480,810 and so on). Move a point in both paths, or a gap or a darker overlap appears. m2
// spans each band separately, so it starts afresh in the second, at half strength.
const std::string_view kelvo_mesh = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="m1" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#ECFEFF"/>
      <stop offset="100%" stop-color="#DBEAFE"/>
    </linearGradient>
    <linearGradient id="m2" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#0EA5E9" stop-opacity="0.3"/>
      <stop offset="100%" stop-color="#6366F1" stop-opacity="0.1"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#m1)"/>
  <path d="M0,0 L480,270 L960,0 L1440,270 L1920,0 L1920,540 L1440,810 L960,540 L480,810 L0,540 Z" fill="url(#m2)"/>
  <path d="M0,540 L480,810 L960,540 L1440,810 L1920,540 L1920,1080 L1440,1080 L960,810 L480,1080 L0,1080 Z" fill="url(#m2)" opacity="0.5"/>
</svg>)svg";

// The percentages are taken of a box that is not square, so the glow is an ellipse around (960,
// 432) with radii 1344 and 756. The bottom corners lie beyond it and keep the last stop's colour.
const std::string_view kelvo_radial_glow =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <radialGradient id="r" cx="50%" cy="40%" r="70%">
      <stop offset="0%" stop-color="#F97316"/>
      <stop offset="40%" stop-color="#7C3AED"/>
      <stop offset="100%" stop-color="#0F172A"/>
    </radialGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#r)"/>
</svg>)svg";

// The solid rectangle is needed under the gradient, which is only 0.35 opaque at its centre;
// without it, whatever lies behind would show through. The last stop has the same colour as that
// rectangle, so the glow fades out without a visible rim.
const std::string_view kelvo_soft_spotlight =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <radialGradient id="ss" cx="30%" cy="30%" r="80%">
      <stop offset="0%" stop-color="#FB923C" stop-opacity="0.35"/>
      <stop offset="50%" stop-color="#A78BFA" stop-opacity="0.15"/>
      <stop offset="100%" stop-color="#F8FAFC" stop-opacity="1"/>
    </radialGradient>
  </defs>
  <rect width="1920" height="1080" fill="#F8FAFC"/>
  <rect width="1920" height="1080" fill="url(#ss)"/>
</svg>)svg";

// One curve drawn three times, each 150 units lower (starting at y 400, 550 and 700) and fainter
// (1, 0.6, 0.3). The fills overlap, so the tint still deepens towards the bottom. S mirrors the
// previous control point, which keeps the join at x 960 smooth; to reshape the wave, change all
// three paths alike.
const std::string_view kelvo_waves = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">
  <defs>
    <linearGradient id="w1" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0%" stop-color="#F0F9FF"/>
      <stop offset="100%" stop-color="#E0F2FE"/>
    </linearGradient>
    <linearGradient id="w2" x1="0%" y1="0%" x2="100%" y2="0%">
      <stop offset="0%" stop-color="#0284C7" stop-opacity="0.2"/>
      <stop offset="100%" stop-color="#0EA5E9" stop-opacity="0.4"/>
    </linearGradient>
  </defs>
  <rect width="1920" height="1080" fill="url(#w1)"/>
  <path d="M0,400 C320,300 640,500 960,400 S1600,300 1920,400 L1920,1080 L0,1080 Z" fill="url(#w2)"/>
  <path d="M0,550 C320,450 640,650 960,550 S1600,450 1920,550 L1920,1080 L0,1080 Z" fill="url(#w2)" opacity="0.6"/>
  <path d="M0,700 C320,600 640,800 960,700 S1600,600 1920,700 L1920,1080 L0,1080 Z" fill="url(#w2)" opacity="0.3"/>
</svg>)svg";

} // namespace kelvo::assets::BrandkitBackgroundAssets
