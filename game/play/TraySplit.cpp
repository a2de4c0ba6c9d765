/*
 * Divides a table's height at a fraction, lowering the fraction on screens narrower than 16:9.
 */
#include "game/play/TraySplit.h"

#include <algorithm>

namespace play {

// An aspect of 4:3 gives about 1.33; 16:9 or wider, and zero or less, give 1.
float HeightScale(float aspect) {
    return aspect > 0 ? std::max(1.0f, (16.0f / 9.0f) / aspect) : 1.0f;
}

namespace {

// A point of 0.5 on a height of 400 gives 200 and -200.
TraySplit Split(float point, float tableHeight) {
    return {point, tableHeight * point, -(1 - point) * tableHeight};
}

}  // namespace

TraySplit SplitTable(float pointBenchmark, float aspect, float tableHeight) {
    return Split(pointBenchmark / HeightScale(aspect), tableHeight);
}

TraySplit GuideSplit(float tableHeight) {
    return Split(0.5f, tableHeight);
}

}  // namespace play
