// The internal input method fed any key sequence over a small method from the input:
// the code never outgrows MaxCode, and whenever a letter has just extended the code,
// the candidate line is the one the literal reference finds for that code.
#include "FuzzFolder.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/InternalInput.h"
#include "core/keys/VirtualKeys.h"
#include "reference/ReferenceIME.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {

using namespace kelvo;

// Every input reuses the one folder made on the first call for this process, and its IME/
// subfolder is where the method's two files are rewritten each time.
const std::filesystem::path& home() {
    return kelvo::fuzz::programFolder("ime");
}

// One object serves as both the surface and the text sink. It keeps the last code and candidate
// line shown and all inserted text. It reports the article flag as set, and it ignores beeps.
class Surface : public ime::InputSurface, public ime::TextSink {
public:
    void showCode(const std::u16string& c) override { code = c; }
    void showCandidates(const std::u16string& line) override { candidates = line; }
    void insert(std::u16string_view text) override { typed += text; }
    void beep() override {}
    bool articleRunning() const override { return article; }
    void showPunctuation(bool chinese) override { punctuationShown = chinese; }
    std::u16string code, candidates, typed;
    bool article = false;
    bool punctuationShown = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int maxCodes = in.ConsumeIntegralInRange(1, 6);
    const std::string table = in.ConsumeRandomLengthString(2048);
    // Both files are truncated and rewritten before the engine is built, so the engine reads only
    // this input's method. If that method fails to load, the run aborts.
    std::ofstream(home() / "IME" / "m.ini", std::ios::trunc)
        << "[Description]\nName=m\nMaxCodes=" << maxCodes << "\nUsedCodes=abcdef\n";
    std::ofstream(home() / "IME" / "m.dat", std::ios::binary | std::ios::trunc) << table;
    ime::IMEDriver engine(home());
    if (!engine.LoadIME()) std::abort();

    // The reference gets the engine's own source, MaxCode and UsedCodes, so that its conversions
    // can be compared with the engine's field by field.
    reference::ReferenceIME ref;
    ref.IMESource = engine.IMESource();
    ref.MaxCode = engine.MaxCode();
    ref.UsedCodes = engine.UsedCodes();

    Surface surface;
    ime::InternalInput input(engine, surface, surface);
    input.InternalIMEOn = true;
    surface.article = in.ConsumeBool();
    static const int keys[] = {'A',      'B',       'C', 'G', vk::Back, vk::Space,       vk::Prior,
                               vk::Next, '1',       '2', '9', '0',      vk::Numpad0 + 3, vk::Left,
                               188,      vk::Return};
    while (in.remaining_bytes() > 0) {
        // The range runs two past the key table. The value equal to the table size clears the
        // pending code, and the value one above it toggles the internal method.
        const int choice = in.ConsumeIntegralInRange<int>(0, std::size(keys) + 1);
        if (choice == static_cast<int>(std::size(keys))) {
            input.clearPendingCode(); // Esc, or the end of an exercise
        } else if (choice == static_cast<int>(std::size(keys)) + 1) {
            input.InternalIMEOn = !input.InternalIMEOn; // F4
        } else {
            const int key = keys[choice];
            const std::u16string before = input.code();
            // When keyDown does not handle a key, keyPress gets its character. Upper-case letters
            // become lower case (for example 'A' 65 becomes 97, 'a'), 188 becomes ',', and Back
            // stays Back.
            if (!input.keyDown(key)) {
                int character = key >= 'A' && key <= 'Z' ? key + 32 : key == 188 ? ',' : key;
                if (key == vk::Back) character = vk::Back;
                input.keyPress(character);
            }
            const std::u16string& after = input.code();
            // The code after the key must fit MaxCode and match what the surface shows. While the
            // method is on, IMECodeLen must also equal its length.
            if (after.size() > engine.MaxCode()) std::abort();
            if (surface.code != after) std::abort();
            if (input.InternalIMEOn && input.IMECodeLen != static_cast<int>(after.size()))
                std::abort();
            // A letter that extended the code: a fresh conversion of the whole code.
            if (after.size() == before.size() + 1 && after.starts_with(before)) {
                // When the code grows by one letter at its end (for example "ab" to "abc"), the
                // reference converts the whole code from scratch. Its help text and candidate end
                // must then match the engine's.
                ref.PrCurrentCode(after);
                if (ref.IMEHelpText != engine.IMEHelpText() ||
                    ref.CodesEndPoint != engine.CodesEndPoint())
                    std::abort();
            }
        }
        // After every choice, clears and toggles included, a candidate line is shown exactly when
        // the input says it shows candidates.
        if (input.showsCandidates() != !surface.candidates.empty()) std::abort();
    }
    return 0;
}
