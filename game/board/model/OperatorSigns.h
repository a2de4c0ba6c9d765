#pragma once
// What an operator cell shows. Division has three looks the player picks
// from ("÷", "/" and ":"); the slash and the colon sit low in the font, so
// their text is raised by a share of the cell's side.

#include <string_view>

#include "game/board/model/Equalitys.h"

namespace boardmodel {

// A sign and the raise of its text, as a share of the board cell's side.
struct OperatorSign {
    std::string_view text;
    float raise = 0;
    friend bool operator==(const OperatorSign&, const OperatorSign&) = default;
};

// The look of division in style `style` (0 "÷", 1 "/", 2 ":"); nothing
// (an empty sign, not raised) for any other style.
constexpr OperatorSign DivisionSign(int style) {
    switch (style) {
        case 0:
            return {"\u00F7", 0};
        case 1:
            return {"/", 0.06f};
        case 2:
            return {":", 0.12f};
        default:
            return {"", 0};
    }
}

// The sign a new operator cell shows: "+", "-", "×", or division in
// `divisionStyle`, where a style outside 0...2 shows "÷". An operator value
// outside the list shows nothing.
constexpr OperatorSign SignOf(equalitys::Ope ope, int divisionStyle) {
    switch (ope) {
        case equalitys::Ope::add:
            return {"+", 0};
        case equalitys::Ope::plus:
            return {"-", 0};
        case equalitys::Ope::multiply:
            return {"\u00D7", 0};
        case equalitys::Ope::divided:
            return divisionStyle >= 0 && divisionStyle <= 2 ? DivisionSign(divisionStyle)
                                                            : DivisionSign(0);
    }
    return {"", 0};
}

}  // namespace boardmodel
