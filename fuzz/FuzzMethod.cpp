// An input method from any bytes: the definition and the code table are written to
// a folder and loaded, then every engine operation runs on them: practice texts of
// every topic, conversion with paging, reverse lookup. Nothing may crash, hang or
// read outside the table; every practice list stays within its cap; a page shown
// lies within the candidates collected.
#include "FuzzFolder.h"
#include "core/ime/IMEDriver.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {

const std::filesystem::path& home() {
    return kelvo::fuzz::programFolder("method");
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    FuzzedDataProvider in(data, size);
    const std::string ini = in.ConsumeRandomLengthString(4096);
    const std::string dat = in.ConsumeRandomLengthString(8192);
    write(home() / "IME" / "m.ini", ini);
    write(home() / "IME" / "m.dat", dat);

    ime::IMEDriver engine(home());
    if (engine.IMECount() < 0) return 0;
    engine.LoadIME();
    engine.CodesNum = in.ConsumeIntegralInRange(-5, 300);
    engine.WordNum = in.ConsumeIntegralInRange(-5, 300);
    std::uint64_t seed = in.ConsumeIntegral<std::uint64_t>();
    auto uniform = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(seed >> 11) * 0x1.0p-53;
    };
    for (int topic = -1; topic <= engine.CodesMsgTotal() + 1 && topic < 8; ++topic)
        if (engine.GetSomeWord(1, topic, uniform).size() > ime::kMaxPracticeChars) std::abort();
    for (int topic = -1; topic <= engine.WordMsgTotal() + 1 && topic < 8; ++topic)
        if (engine.GetSomeWord(2, topic, uniform).size() > ime::kMaxPracticeChars) std::abort();

    while (in.remaining_bytes() > 0) {
        const std::string code = in.ConsumeRandomLengthString(8);
        engine.PrCurrentCode(std::u16string(code.begin(), code.end()));
        for (int moves = in.ConsumeIntegralInRange(0, 6); moves > 0; --moves) {
            if (in.ConsumeBool())
                engine.PageDown();
            else
                engine.PageUp();
            // A page shown lies within what was collected. (With no page shown, the
            // end of the last one stays as it was, as the conversion always kept it.)
            if (engine.DispStartPoint() >= 0 &&
                (engine.DispStartPoint() > engine.DispEndPoint() + 1 ||
                 engine.DispEndPoint() >= engine.CodesEndPoint()))
                std::abort();
        }
        for (int i = -1; i <= engine.CodesEndPoint(); ++i)
            (void)engine.GetIMECode(i);
        const std::string text = in.ConsumeRandomLengthString(8);
        engine.FindCodes(std::u16string(text.begin(), text.end()));
    }
    return 0;
}
