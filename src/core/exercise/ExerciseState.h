#pragma once
// The state of the exercise that runs, shared by the windows that show it.

#include "core/settings/Settings.h"

#include <cstdint>
#include <string>

namespace kelvo::exercise {

enum WriteModeKind { NoExercise = 0, Characters = 1, Phrases = 2, Article = 3, FreeInput = 4 };

// Shared by every part of the program.
struct ExerciseState {
    int WriteMode = NoExercise; // what kind of exercise runs
    int TestMode = 0;           // kinds 3 and 4: 1 in a speed test; kinds 1 and 2: the group value
    std::u16string TaskTitle;   // the task's name in the window caption
    std::int32_t ElapsedSecs = 0;
    std::u16string ArticleFile;
    bool TimeLimited = false;
    std::int32_t TimeLimitSecs = 0;
    std::u16string TestUser;

    // The exercise's working variables.
    std::int32_t CorrectCount = 0;
    std::int32_t WrongCount = 0;
    std::int32_t ItemStep = 0; // item length + 2 in kinds 1 and 2, 1 in kind 3
    std::int32_t ModelLength = 0;
    settings::ColorValue WrongColor = 255;
    std::int32_t TopicIndex = 0;
    std::int32_t SavedModelPos = 0; // where the marker returns when the input line gets the focus
    std::int32_t LastInputPos = 0;
    settings::ColorValue LastCharColor = 0;
    std::u16string TypedText;
    std::u16string ExpectedText;
    bool LastItemRight = false;
    std::u16string HintCode;

    // A speed test is kind 3 or 4 with TestMode 1, never TestMode alone.
    bool isSpeedTest() const {
        return (WriteMode == Article || WriteMode == FreeInput) && TestMode == 1;
    }
    bool isItemPractice() const { return WriteMode == Characters || WriteMode == Phrases; }
};

} // namespace kelvo::exercise
