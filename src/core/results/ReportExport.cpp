#include "ReportExport.h"

#include "core/text/Encoding.h"

namespace kelvo::results {

std::string exportBytes(const rtf::Document& report, ExportKind kind) {
    if (kind == ExportKind::RichText) return rtf::write(report);
    std::u16string text;
    for (const rtf::Run& run : report)
        for (char16_t c : run.text) {
            if (c == u'\n') text.push_back(u'\r');
            text.push_back(c);
        }
    // Code page 936 as ever, and what it cannot hold in GB18030 rather than "?".
    return text::encodeGb18030(text);
}

files::WriteResult exportReport(const std::filesystem::path& path, const rtf::Document& report,
                                ExportKind kind) {
    return files::writeFileAtomically(path, exportBytes(report, kind));
}

} // namespace kelvo::results
