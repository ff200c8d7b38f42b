#pragma once
// The state of the exercise that runs, shared by the windows that show it.

#include "core/settings/Settings.h"

#include <cstdint>
#include <string>

namespace kelvo::exercise {

// The kind of exercise that runs (WriteMode); the numbers are the ones the menus pass.
enum class Kind : std::int32_t {
    None = 0,
    Characters = 1,
    Phrases = 2,
    Article = 3,
    FreeInput = 4
};

// TestMode of kinds 3 and 4. In kinds 1 and 2 TestMode holds the topic's group value
// instead, which may itself be 1.
namespace Mode {
enum : std::int32_t { Practice = 0, SpeedTest = 1 };
}

// Shared by every part of the program.
struct ExerciseState {
    Kind WriteMode = Kind::None; // what kind of exercise runs
    std::int32_t TestMode = 0;   // kinds 3 and 4: Mode; kinds 1 and 2: the group value
    std::u16string TaskTitle;    // the task's name in the window caption
    std::int32_t ElapsedSecs = 0;
    std::u16string ArticleFile;
    bool TimeLimited = false;
    std::int32_t TimeLimitSecs = 0;
    std::u16string TestUser;

    // The exercise's working variables.
    std::int32_t CorrectCount = 0;
    std::int32_t WrongCount = 0;
    std::int32_t ItemStep = 0; // item length + 2 in kinds 1 and 2, 1 in kind 3
    // Kinds 1 and 2: the items are as long as each is (简码练习 mixes characters and
    // phrases), two spaces apart; ItemStep is then the longest's step.
    bool ItemsOfOwnLength = false;
    std::int32_t ModelLength = 0;
    settings::ColorValue WrongColor = 255;
    std::int32_t TopicIndex = 0;
    std::int32_t SavedModelPos = 0; // where the marker returns when the input line gets the focus
    std::u16string TypedText;
    std::u16string ExpectedText;
    bool LastItemRight = false;
    std::u16string HintCode;

    // A speed test is kind 3 or 4 with TestMode 1, never TestMode alone.
    bool isSpeedTest() const {
        return (WriteMode == Kind::Article || WriteMode == Kind::FreeInput) &&
               TestMode == Mode::SpeedTest;
    }
    bool isItemPractice() const {
        return WriteMode == Kind::Characters || WriteMode == Kind::Phrases;
    }
    bool running() const { return WriteMode != Kind::None; }
};

} // namespace kelvo::exercise
