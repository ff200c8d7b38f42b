#pragma once
// What the speed-test dialog answers: whose test, which kind, and its time limit.

#include <cstdint>
#include <string>

namespace kelvo::exercise {

struct TestSetup {
    std::u16string user;  // the name the report is stored under
    bool internal = true; // typed against an article (else free typing)
    bool timeLimited = true;
    std::int32_t timeLimitSecs = 0; // 0 without a limit
};

} // namespace kelvo::exercise
