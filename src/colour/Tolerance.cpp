#include "colour/Tolerance.h"

namespace ringolo::colour {
namespace {

constexpr ToleranceLook fivePercent = initialTolerance();
constexpr ToleranceLook tenPercent = tenPercentTolerance();

} // namespace

ToleranceLook toleranceAfterClick(Colour currentRing)
{
    return currentRing == palette::gold ? tenPercent : fivePercent;
}

} // namespace ringolo::colour
