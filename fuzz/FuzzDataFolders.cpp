// The learner's folder and the shared one, holding files of any names (one per line of
// the input; the first half the learner's, the rest shared): the merged catalogue and
// layout list never list a file twice, and a name both folders hold (letter case
// ignored) comes from the learner's.
#include "FuzzFolder.h"
#include "core/files/DataFolders.h"
#include "core/ime/IMEDriver.h"
#include "core/keyboard/KeyboardLayout.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxNames = 16;

bool usable(std::string_view name) {
    return !name.empty() && name.size() < 64 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    const std::filesystem::path root = fuzz::programFolder("data-folders");
    const std::filesystem::path user = root / "user", shared = root / "shared";
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
    std::filesystem::remove_all(shared, ec);

    std::vector<std::string> names;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && names.size() < kMaxNames) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (usable(rest.substr(0, end))) names.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::filesystem::path folder = i < names.size() / 2 ? user : shared;
        for (const char* sub : {"IME", "KeyBoard"}) {
            std::filesystem::create_directories(folder / sub, ec);
            std::ofstream(folder / sub / names[i])
                << "[Description]\nName=x\n[DefaultLayout]\nName=y\n";
        }
    }

    const std::vector<std::filesystem::path> folders{user, shared};
    ime::IMEDriver engine(folders);
    std::set<std::string> seen;
    for (int i = 0; i <= engine.IMECount(); ++i) {
        const std::filesystem::path file = engine.PrIMEFile(i);
        if (!seen.insert(file.string()).second) std::abort();
        if (file.parent_path().parent_path() == shared) {
            for (const std::string& n : names)
                if (files::lowerAscii(n) == files::lowerAscii(file.filename().string()) &&
                    std::filesystem::exists(user / "IME" / n))
                    std::abort(); // the learner's file of that name should have won
        }
    }
    seen.clear();
    for (const keyboard::LayoutFile& layout : keyboard::findLayouts(folders)) {
        if (!seen.insert(layout.path).second) std::abort();
        const std::filesystem::path file = layout.path;
        if (file.parent_path().parent_path() == shared)
            for (const std::string& n : names)
                if (files::lowerAscii(n) == files::lowerAscii(file.filename().string()) &&
                    std::filesystem::exists(user / "KeyBoard" / n))
                    std::abort();
    }
    return 0;
}
