// One libFuzzer fuzzer per target, chosen when it is built:
//
//   numgrid-fuzz-save-daily -max_total_time=3600 corpus/save-daily regressions/save-daily

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzWorld.h"

namespace {

const numgrid_fuzz::FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = numgrid_fuzz::FindTarget(NUMGRID_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target %s\n", NUMGRID_FUZZ_TARGET);
        std::abort();
    }
    numgrid_fuzz::FuzzWorld::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    target->run({data, size});
    return 0;
}
