#include "colour/Tolerance.h"

namespace ringolo::colour {
namespace {

constexpr ToleranceLook fivePercent{palette::gold, palette::yellow, "5% (tolerantie)"};
constexpr ToleranceLook tenPercent{palette::silver, palette::white, "10% (tolerantie)"};

} // namespace

ToleranceLook initialTolerance() { return fivePercent; }

ToleranceLook toleranceAfterClick(Colour currentRing)
{
    return currentRing == palette::gold ? tenPercent : fivePercent;
}

} // namespace ringolo::colour
