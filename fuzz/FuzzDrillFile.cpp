// A method's drill file from any bytes, as a learner may drop one beside a method: every
// drill read keeps the bounds and holds only what a practice list can step through.
#include "core/ime/DrillFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo::ime;
    const DrillFile file = parseDrills(std::string_view(reinterpret_cast<const char*>(data), size));
    if (file.drills.size() > kMaxDrills) std::abort();
    if (file.skippedLines < 0 || (file.skippedLines > 0) != (file.firstSkipped > 0)) std::abort();
    for (const Drill& d : file.drills) {
        if (d.caption.empty() || d.caption.size() > kMaxDrillCaptionLength) std::abort();
        if (d.items.empty() || d.items.size() > kMaxDrillItems) std::abort();
        for (const DrillItem& item : d.items)
            if (item.text.size() != 1 || item.text[0] <= u' ' ||
                item.note.size() > kMaxDrillNoteLength)
                std::abort();
    }
    return 0;
}
