#pragma once
// A small board for the board commands' tests.
//
// Row 0: 3 + [4] = [7]; column 4 down from the 7: [7] - 2 = [5].
// Cells 0..8 (blanks 2, 4, 8), then tiles 9 (4), 10 (7), 11 (5).

inline constexpr const char* kCross = R"({"TableSize":{"x":5,"y":5},"datas":[
  {"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":2,"Value":4},{"Key":4,"Value":7}]},
  {"positions":[{"x":0,"y":4},{"x":4,"y":4}],"First":7,"Second":2,"Last":5,"opeFirst":1,
   "DeduDiamonNumbers":[{"Key":0,"Value":7},{"Key":4,"Value":5}]}]})";
