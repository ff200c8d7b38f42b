#pragma once
// Comparing what the learner types with the model text: the item check of
// character and phrase practice, the character check of article typing, the count
// of free input; the hints (ErrHelp, ClearHelp); picking items in the model line.

#include "Attempts.h"
#include "ExerciseState.h"
#include "KeyMarks.h"
#include "Session.h"
#include "TextLine.h"
#include "core/rtf/Rtf.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvo::ime {
class IMEDriver;
}

namespace kelvo::exercise {

struct CheckHooks {
    std::function<void()> CompeteWrite; // the model text is used up
    std::function<void()> testComplete; // an internal test's text is typed to its end
    std::function<void(const std::u16string&)> setBigCaptions;
    std::function<void()> beep;
    // When set, an item typed right counts only if this says it was typed well (the
    // short-way practice asks for its shortest way).
    std::function<bool(const std::u16string& item)> typedWell;
};

// The checks judge; the session they are given applies their verdicts to the counts
// and hears of every change to the input line.
class InputChecks {
public:
    InputChecks(Session& session, TextLine& model, TextLine& input, ime::IMEDriver& engine,
                const settings::SharedSettings& settings, KeyMarks& marks, CheckHooks hooks);

    // A key released in the input line.
    void onInputKeyUp();
    // The input line's text changed.
    void onInputChange();
    // The input line got the focus: the marker returns to the item to type.
    void onInputFocus();
    // A mouse button released over the input line.
    void onInputMouseUp();
    // A mouse button released over the model line: picks the item under the caret.
    void onModelMouseUp();
    // A key released in the model line, after the line's own caret movement.
    void onModelKeyUp(int keyCode);

    // `clearsInput` false: the hint of an item that becomes due leaves the line as it is.
    void ErrHelp(bool clearsInput = true);
    void ClearHelp();

    // What the hint shows for an item: the lookup's text and the code it teaches.
    struct Hint {
        std::u16string text;
        std::u16string code;
    };
    Hint hintFor(const std::u16string& subject) const;

    void setKeyMarks(KeyMarks& marks) { marks_ = &marks; }
    void setTypedWell(std::function<bool(const std::u16string& item)> judge) {
        hooks_.typedWell = std::move(judge);
    }
    // A new exercise: nothing typed, nothing checked.
    void restart();
    // The look changed: an article's typed characters take their colours again; the caret
    // stays at the end.
    void recolourTyped();
    // Kinds 1 and 2: where each item passed starts, and whether it was typed right.
    const std::vector<std::pair<int, bool>>& itemVerdicts() const { return itemVerdicts_; }
    // The items checked since the exercise started (kinds 1 to 3).
    const Attempts& attempts() const { return attempts_; }

    // Kind 3: the text typed as checked, in runs of right and of wrong characters (what
    // a report shows; the input line's colours are drawn from the same verdicts).
    struct TypedRun {
        std::u16string text;
        bool wrong = false;
    };
    std::vector<TypedRun> typedRuns() const;
    // What was typed as a test's report shows it in `style`: an article by the verdicts
    // the checks gave (a wrong character in the colour reports hide), never by colours
    // read back from the line; free typing all right.
    rtf::Document typedDocument(rtf::Style style) const;

private:
    void itemCheck();
    // Judges the item due against `typed`, `length` characters long; true when the marker
    // moved on and the practice goes on.
    bool checkItem(int length, std::u16string typed);
    // The first `count` characters of the input line were judged: they go, the rest stays.
    void takeFromInput(std::size_t count);
    // `kept` characters at its start are as they were.
    void characterCheck(const std::u16string& now, std::size_t kept);
    // Empties the input line for the exercise's own reasons: no text of the learner's
    // is taken back.
    void clearInput();
    void pick();
    // The length of the item that starts at `start` of the model line.
    int itemLengthAt(long long start) const;

    const ExerciseState& state() const { return session_.state(); }
    // The input line's text changed while an exercise runs: by the learner, or emptied by
    // the item check.
    void edited(const LoggedEdit& edit) {
        if (state().running()) session_.edited(edit);
    }

    Session& session_;
    TextLine& model_;
    TextLine& input_;
    ime::IMEDriver& engine_;
    const settings::SharedSettings& settings_;
    KeyMarks* marks_;
    CheckHooks hooks_;
    Attempts attempts_;
    // The input line's text as last seen, and in kind 3 each character's verdict, so
    // that a deletion takes back exactly what the deleted characters counted.
    enum class Verdict : unsigned char { Right, Wrong };
    std::u16string committed_;
    std::vector<Verdict> verdicts_;
    // Kinds 1 and 2: where each item passed starts and whether it was typed right.
    std::vector<std::pair<int, bool>> itemVerdicts_;
};

} // namespace kelvo::exercise
