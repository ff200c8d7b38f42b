#pragma once
// Starting and stopping exercises, for the parts of the program that offer them (the
// topic menus, the input-method switch) without knowing the windows that run them.

#include "ExerciseState.h"

#include <cstdint>
#include <string>

namespace kelvo::exercise {

class ExerciseControl {
public:
    virtual ~ExerciseControl() = default;
    // Starts an exercise; a running one is asked about first. `title` names a
    // character or phrase practice (kinds 3 and 4 name themselves).
    virtual void InitWrite(Kind kind, std::int32_t mode, std::int32_t topic,
                           std::u16string title = {}) = 0;
    // Back to no exercise.
    virtual void StopInPut() = 0;
    // Asks to stop the running exercise as Esc does (the stop prompt, a test's report);
    // true when none runs afterwards, false when the learner went on.
    virtual bool requestStop() = 0;
};

} // namespace kelvo::exercise
