// Picks the 26 letter-ball colours: a max-min search over bright, saturated sRGB colours for the set
// whose closest pair is as far apart as possible, measured as the smallest CIE76 distance seen with
// normal vision or any of the three full dichromacies (Machado, Oliveira and Fernandes 2009). Prints the
// colours in hue order, ready for LetterPalette.h. Takes a few seconds; run it when the palette's rules
// change, not at start-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "game/content/ColourVision.h"

namespace {

using BRELLIX::Content::ALL_VISIONS;
using BRELLIX::Content::Lab;

// The palette's rules.
constexpr int GRID = 24;                // candidate channels run 0, 1/24 ... 1
constexpr double MIN_BRIGHTNESS = 0.6;  // HSV value
constexpr double MIN_SATURATION = 0.55;
constexpr double MIN_CHROMA = 55.0;           // CIELAB, normal vision: nothing dull
constexpr double WARM_MIN_BRIGHTNESS = 0.85;  // orange to yellow-green darkens into brown and olive
constexpr double WARM_FROM = 20.0, WARM_TO = 100.0;
constexpr int COLOURS = 26;
constexpr unsigned SEED = 1;
constexpr int RESTARTS = 40;

struct Candidate {
    double r, g, b, hue;
    Lab seen[4];
};

double Distance(const Candidate& a, const Candidate& b) {
    double d = 1e9;
    for (int v = 0; v < 4; ++v) d = std::min(d, BRELLIX::Content::DeltaE(a.seen[v], b.seen[v]));
    return d;
}

std::vector<Candidate> Candidates() {
    std::vector<Candidate> out;
    for (int ri = 0; ri <= GRID; ++ri)
        for (int gi = 0; gi <= GRID; ++gi)
            for (int bi = 0; bi <= GRID; ++bi) {
                Candidate c{ri / double(GRID), gi / double(GRID), bi / double(GRID), 0.0, {}};
                const double hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), span = hi - lo;
                if (hi < MIN_BRIGHTNESS || span / hi < MIN_SATURATION) continue;
                double h = hi == c.r   ? std::fmod((c.g - c.b) / span, 6.0)
                           : hi == c.g ? (c.b - c.r) / span + 2
                                       : (c.r - c.g) / span + 4;
                h *= 60.0;
                if (h < 0) h += 360.0;
                c.hue = h;
                if (h >= WARM_FROM && h <= WARM_TO && hi < WARM_MIN_BRIGHTNESS) continue;
                for (int v = 0; v < 4; ++v) c.seen[v] = BRELLIX::Content::SeenAs(c.r, c.g, c.b, ALL_VISIONS[v]);
                if (std::hypot(c.seen[0][1], c.seen[0][2]) < MIN_CHROMA) continue;
                out.push_back(c);
            }
    return out;
}

double Closest(const std::vector<Candidate>& all, const std::vector<int>& set) {
    double m = 1e9;
    for (std::size_t a = 0; a < set.size(); ++a)
        for (std::size_t b = a + 1; b < set.size(); ++b) m = std::min(m, Distance(all[set[a]], all[set[b]]));
    return m;
}

}  // namespace

int main() {
    const std::vector<Candidate> all = Candidates();
    const int count = static_cast<int>(all.size());
    std::mt19937 rng(SEED);
    std::vector<int> best;
    double bestClosest = 0.0;
    for (int restart = 0; restart < RESTARTS; ++restart) {
        // Farthest-point start from a random colour...
        std::vector<int> set{std::uniform_int_distribution<int>(0, count - 1)(rng)};
        while (static_cast<int>(set.size()) < COLOURS) {
            int pick = -1;
            double far = -1.0;
            for (int i = 0; i < count; ++i) {
                double d = 1e9;
                for (int s : set) d = std::min(d, Distance(all[i], all[s]));
                if (d > far) {
                    far = d;
                    pick = i;
                }
            }
            set.push_back(pick);
        }
        // ...then move each colour to wherever its nearest neighbour is farthest, until nothing moves
        // (or for a bounded number of rounds: a move can take room from another colour).
        bool moved = true;
        for (int round = 0; moved && round < 60; ++round) {
            moved = false;
            for (int k = 0; k < COLOURS; ++k) {
                double current = 1e9;
                for (int j = 0; j < COLOURS; ++j)
                    if (j != k) current = std::min(current, Distance(all[set[k]], all[set[j]]));
                int pick = set[k];
                for (int i = 0; i < count; ++i) {
                    double d = 1e9;
                    for (int j = 0; j < COLOURS && d > current; ++j)
                        if (j != k) d = std::min(d, Distance(all[i], all[set[j]]));
                    if (d > current + 1e-9) {
                        current = d;
                        pick = i;
                    }
                }
                if (pick != set[k]) {
                    set[k] = pick;
                    moved = true;
                }
            }
        }
        const double closest = Closest(all, set);
        if (closest > bestClosest) {
            bestClosest = closest;
            best = set;
        }
    }
    std::sort(best.begin(), best.end(), [&](int a, int b) { return all[a].hue < all[b].hue; });
    std::printf("// %d candidates; the closest pair is %.2f CIE76 units apart\n", count, bestClosest);
    for (std::size_t i = 0; i < best.size(); ++i) {
        const Candidate& c = all[best[i]];
        std::printf("\"#%02X%02X%02X\"%s", static_cast<int>(std::lround(c.r * 255)),
                    static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)),
                    i + 1 == best.size() ? "\n" : (i % 9 == 8 ? ",\n" : ", "));
    }
    return 0;
}
