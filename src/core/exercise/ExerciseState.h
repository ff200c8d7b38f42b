#pragma once
// The state of the exercise that runs, shared by the windows that show it.

#include <cstdint>
#include <string>

namespace kelvo::exercise {

enum WriteModeKind { NoExercise = 0, Characters = 1, Phrases = 2, Article = 3, FreeInput = 4 };

struct ExerciseState {
    int WriteMode = NoExercise;     // what kind of exercise runs
    int TestMode = 0;               // 1 during a speed test
    std::u16string TaskTitle;       // the task's name in the window caption
    std::int32_t ElapsedSecs = 0;
    std::u16string ArticleFile;
    bool TimeLimited = false;
    std::int32_t TimeLimitSecs = 0;
    std::u16string TestUser;
};

} // namespace kelvo::exercise
