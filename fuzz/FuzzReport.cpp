// Report files as a learner may copy them into Result/: any bytes. Reading takes the
// quoted field or nothing; a field read back from what the writer made is the RTF it
// was given. Any tested name gives a file name that stays in the folder.
#include "core/results/ReportFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<std::string> rtf = results::rtfOfReportBytes(bytes))
        (void)rtf::read(*rtf);

    std::u16string user(size / 2, u'\0');
    for (std::size_t i = 0; i < user.size(); ++i)
        user[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    const std::u16string name = results::reportFileName(user, results::Stamp{2024, 1, 5, 9, 3, 7});
    if (!name.ends_with(u"20240105090307.Rep")) std::abort();
    if (name.find(u'/') != std::u16string::npos || name.find(u"..") != std::u16string::npos ||
        name.front() == u'.')
        std::abort();

    // What the writer makes reads back whole.
    const std::string written = rtf::write({{user, rtf::Style{u"宋体", 12, 255}}});
    if (results::rtfOfReportBytes(results::reportFileBytes(written)) != written) std::abort();
    return 0;
}
