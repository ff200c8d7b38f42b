#pragma once
// A shown report written out as the learner asks: as RTF, or as plain text in code
// page 936 (GB18030 for what 936 cannot hold) with CR LF line ends.

#include "core/files/AtomicWrite.h"
#include "core/rtf/Rtf.h"

#include <filesystem>
#include <string>

namespace kelvo::results {

enum class ExportKind { RichText, PlainText };

std::string exportBytes(const rtf::Document& report, ExportKind kind);
// Written whole or not at all.
files::WriteResult exportReport(const std::filesystem::path& path, const rtf::Document& report,
                                ExportKind kind);

} // namespace kelvo::results
