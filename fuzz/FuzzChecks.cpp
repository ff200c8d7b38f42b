// The exercise checks fed any typing: text typed or committed, deletions, key
// releases, picks in the model line, for every kind of exercise. Counts never go
// below zero, selections stay inside their lines, and an article's counts always
// match the typed text.
#include "core/exercise/InputChecks.h"
#include "core/ime/IMEDriver.h"
#include "core/keyboard/KeyNames.h"
#include "support/FakeLine.h"
#include "support/ManualClock.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {

using namespace kelvo;

// Builds the input-method engine once per process, in a new temporary folder, and hands the same
// engine to every fuzz run. It is kept for the life of the process.
ime::IMEDriver& engine() {
    static ime::IMEDriver* loaded = [] {
        char name[] = "/tmp/kelvo-fuzz-checks-XXXXXX";
        // mkdtemp fills in the XXXXXX of the writable array in place, which is why the name is a
        // char array and not a string literal.
        const std::filesystem::path home = ::mkdtemp(name);
        std::filesystem::create_directories(home / "IME");
        std::ofstream(home / "IME" / "m.ini")
            << "[Description]\nName=m\nMaxCodes=4\nUsedCodes=abcd\n";
        // 工 a, 了 b, 中华 ab (code page 936).
        std::ofstream(home / "IME" / "m.dat", std::ios::binary) << "\x01"
                                                                   "a\x01\xB9\xA4\x01"
                                                                   "b\x01\xC1\xCB\x02"
                                                                   "ab\x02\xD6\xD0\xBB\xAA";
        // Both files are written before the driver is made on this folder and loaded.
        auto* e = new ime::IMEDriver(home);
        e->LoadIME();
        return e;
    }();
    return *loaded;
}

// Stands in for the keyboard. Each printable ASCII code 32 to 126 is its own key index, and any
// other code has none. Marking does nothing and no key has a finger, so the checks run without a
// keyboard view.
class Marks : public exercise::KeyMarks {
public:
    int CharKeyIndex(int code) const override { return code >= 32 && code <= 126 ? code : -1; }
    void markKey(int, int) override {}
    void unmarkKey(int) override {}
    keyboard::Finger fingerOfKey(int) const override { return keyboard::Finger::None; }
};

// Joins 0 to 4 pieces drawn from the fixed list. One piece is two characters long, so the result
// runs from empty up to 8 code units.
std::u16string pick(FuzzedDataProvider& in) {
    static const std::u16string pieces[] = {u"工", u"了", u"中", u"华", u"a", u" ", u"\n", u"中华"};
    std::u16string out;
    for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n)
        out += pieces[in.ConsumeIntegralInRange<std::size_t>(0, std::size(pieces) - 1)];
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    testing::ManualClock clock;
    exercise::Session session(clock);
    const exercise::ExerciseState& state = session.state();
    settings::SharedSettings settings;
    for (bool& option : settings.ErrOptions)
        option = in.ConsumeBool();
    testing::FakeLine model, input;
    Marks marks;
    // Counts calls of the first callback. The loop below stops at 50 of them.
    int competes = 0;
    exercise::InputChecks checks(
        session, model, input, engine(), settings, marks,
        {[&competes] { ++competes; }, [] {}, [](const std::u16string&) {}, [] {}, {}});
    exercise::ExerciseState setUp;
    setUp.WriteMode = static_cast<exercise::Kind>(in.ConsumeIntegralInRange(0, 4));
    setUp.TestMode = in.ConsumeIntegralInRange(0, 2);
    const int itemLength = in.ConsumeIntegralInRange(1, 3);
    // Item practice steps by the item length plus two; for example, length 2 gives a step of 4.
    // Every other kind steps by 1.
    setUp.ItemStep = setUp.isItemPractice() ? itemLength + 2 : 1;
    session.begin(setUp, u"", u"");
    // Three picks give a model line of 0 to 24 code units, possibly empty.
    model.setText(pick(in) + pick(in) + pick(in));
    model.setSelStart(0);
    model.setSelLength(state.isItemPractice() ? itemLength : 1);
    // The input line can never hold more than the model line.
    input.maxLength_ = model.length();
    while (in.remaining_bytes() > 0 && competes < 50) {
        switch (in.ConsumeIntegralInRange(0, 8)) {
        case 0:
            input.type(pick(in));
            checks.onInputChange();
            break;
        case 1:
            input.backspace();
            checks.onInputChange();
            break;
        case 2: checks.onInputKeyUp(); break;
        case 3: checks.onInputFocus(); break;
        case 4:
            // The click lands up to two places outside either end of the model line, so the checks
            // see out-of-range positions.
            model.setSelStart(in.ConsumeIntegralInRange(-2, model.length() + 2));
            checks.onModelMouseUp();
            break;
        case 5: checks.onModelKeyUp(in.ConsumeIntegralInRange(36, 41)); break;
        case 6:
            checks.ErrHelp();
            checks.ClearHelp();
            break;
        case 7: // a selection replaced anywhere (a word deleted, everything retyped)
            input.setSelStart(in.ConsumeIntegralInRange(0, input.length()));
            input.setSelLength(in.ConsumeIntegralInRange(0, input.length()));
            input.type(pick(in));
            checks.onInputChange();
            break;
        case 8: checks.onInputChange(); break; // a composition or a restyle: no typing
        }
        // An article's counts are what comparing the typed text with the model gives.
        if (state.WriteMode == exercise::Kind::Article) {
            const std::u16string typed = input.text();
            int right = 0;
            for (std::size_t i = 0; i < typed.size(); ++i)
                right += typed[i] == model.charAt(static_cast<int>(i));
            if (state.CorrectCount != right ||
                state.WrongCount != static_cast<int>(typed.size()) - right)
                std::abort();
        }
        // These hold after every action, whatever the kind of exercise. Any breach aborts, which
        // the fuzzer reports as a crash.
        if (state.CorrectCount < 0 || state.WrongCount < 0) std::abort();
        if (model.selStart() < 0 || model.selStart() > model.length()) std::abort();
        if (model.selStart() + model.selLength() > model.length()) std::abort();
        if (input.selStart() > input.length()) std::abort();
    }
    return 0;
}
