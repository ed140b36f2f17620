#include "colour/ColourCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ringolo::colour;
namespace p = ringolo::colour::palette;

struct CodeCase {
    const char* name;
    int digits, digitRings, multiplierExponent;
    double tolerancePercent;
    std::vector<Ring> rings;
    const char* words;
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class ColourCodeTable : public testing::TestWithParam<CodeCase> {};

TEST_P(ColourCodeTable, PaintsAndNamesEveryRing)
{
    const CodeCase& c = GetParam();
    const ColourCode code =
        colourCodeFor(c.digits, c.digitRings, c.multiplierExponent, c.tolerancePercent);
    ASSERT_EQ(code.count, c.rings.size());
    for (std::size_t i = 0; i < code.count; ++i) {
        EXPECT_EQ(code.rings[i].fill, c.rings[i].fill) << "ring " << i;
        EXPECT_EQ(code.rings[i].stripe, c.rings[i].stripe) << "ring " << i;
    }
    EXPECT_EQ(describeCode(code), c.words);
}

const std::optional<Colour> none;

INSTANTIATE_TEST_SUITE_P(
    Codes, ColourCodeTable,
    testing::Values(
        CodeCase{"560 ohm at 5 %", 56, 2, 1, 5,
                 {{p::green, none}, {p::blue, none}, {p::brown, none}, {p::gold, p::yellow}},
                 "groen, blauw, bruin, goud"},
        CodeCase{"0,12 ohm at 10 %", 12, 2, -2, 10,
                 {{p::brown, none}, {p::red, none}, {p::silver, p::white}, {p::silver, p::white}},
                 "bruin, rood, zilver, zilver"},
        // three digit rings take the multiplier one decade lower
        CodeCase{"294 ohm at 1 %", 294, 3, 1, 1,
                 {{p::red, none}, {p::white, none}, {p::yellow, none}, {p::black, none},
                  {p::brown, none}},
                 "rood, wit, geel, zwart, bruin"},
        CodeCase{"1 ohm at 0,5 %", 100, 3, -1, 0.5,
                 {{p::brown, none}, {p::black, none}, {p::black, none}, {p::silver, p::white},
                  {p::green, none}},
                 "bruin, zwart, zwart, zilver, groen"},
        CodeCase{"2 % and a multiplier past 6", 909, 3, 8, 2,
                 {{p::white, none}, {p::black, none}, {p::white, none}, {p::outOfRange, none},
                  {p::red, none}},
                 "wit, zwart, wit, buiten bereik, rood"},
        // no ring of the code for another tolerance
        CodeCase{"0 %", 56, 2, 1, 0,
                 {{p::green, none}, {p::blue, none}, {p::brown, none}, {p::outOfRange, none}},
                 "groen, blauw, bruin, buiten bereik"},
        CodeCase{"20 %", 56, 2, 1, 20,
                 {{p::green, none}, {p::blue, none}, {p::brown, none}, {p::outOfRange, none}},
                 "groen, blauw, bruin, buiten bereik"},
        // ring counts the five places cannot hold are taken as the nearest they can
        CodeCase{"one digit ring", 56, 1, 1, 5,
                 {{p::green, none}, {p::blue, none}, {p::brown, none}, {p::gold, p::yellow}},
                 "groen, blauw, bruin, goud"},
        CodeCase{"four digit rings", 294, 4, 1, 1,
                 {{p::red, none}, {p::white, none}, {p::yellow, none}, {p::black, none},
                  {p::brown, none}},
                 "rood, wit, geel, zwart, bruin"}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
