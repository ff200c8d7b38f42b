/*
 * Turns the reasons an input method failed to load into lines a learner can read, and maps failed
 * file reads onto those reasons. describe picks a fixed reason for most problems, but builds the
 * reason from count and line for the three that concern many entries or lines. Every line it
 * returns names only the file, not its folder, and is converted from UTF-8 to UTF-16.
 */
#include "MethodProblems.h"

#include "core/text/Utf.h"

#include <filesystem>

namespace kelvo::ime {

std::u16string describe(const MethodProblem& p) {
    const char* reason = "";
    switch (p.problem) {
    case Problem::DefinitionMissing: reason = "定义文件不存在"; break;
    case Problem::DefinitionNotAFile: reason = "不是普通文件（可能是文件夹或设备），已忽略"; break;
    case Problem::DefinitionTooLarge: reason = "定义文件大于 4 MiB，已忽略"; break;
    case Problem::DefinitionUnreadable: reason = "无法读取（请检查文件权限）"; break;
    case Problem::NoName: reason = "[Description] 中没有 Name，未列入输入法"; break;
    case Problem::BadMaxCodes:
        reason = "MaxCodes 必须是 1 到 255 之间的数，无法使用此输入法";
        break;
    case Problem::NoUsedCodes: reason = "没有 UsedCodes（编码字母），无法使用此输入法"; break;
    case Problem::TableMissing: reason = "找不到码表文件，没有可以练习或输入的内容"; break;
    case Problem::TableNotAFile: reason = "码表不是普通文件，已忽略"; break;
    case Problem::TableTooLarge: reason = "码表大于 64 MiB，已忽略"; break;
    case Problem::TableUnreadable: reason = "无法读取码表（请检查文件权限）"; break;
    case Problem::TableEmpty: reason = "码表中没有词条"; break;
    case Problem::DrillsUnreadable:
        reason = "无法读取练习文件（不是普通文件、大于 1 MiB 或没有读取权限），其中的练习没有列出";
        break;
    case Problem::CodesNotAscii: // said with their count and line below
    case Problem::PunctuationTooLong:
    case Problem::DrillLinesSkipped: break;
    }
    // Only the last path component is shown: a file at methods/wubi.ini is named as wubi.ini.
    const std::string name = std::filesystem::path(p.file).filename().string();
    std::string said = reason;
    if (p.problem == Problem::CodesNotAscii)
        said = std::to_string(p.count) + " 个词条的编码不是 ASCII 字母或符号，查不到它们的编码";
    if (p.problem == Problem::PunctuationTooLong)
        said = "第 " + std::to_string(p.line) + " 行的标点长于两个字，已忽略" +
               (p.count > 1 ? "（共 " + std::to_string(p.count) + " 行）" : std::string());
    if (p.problem == Problem::DrillLinesSkipped)
        said = "第 " + std::to_string(p.line) +
               " 行既不是练习的标题也不是“一个字、Tab、注释”，已忽略" +
               (p.count > 1 ? "（共 " + std::to_string(p.count) + " 行）" : std::string());
    return text::fromUtf8("“" + name + "”：" + said);
}

// Any read error without its own case, None included, falls out of the switch and is reported as
// an unreadable definition.
Problem definitionProblem(files::ReadError error) {
    switch (error) {
    case files::ReadError::Missing: return Problem::DefinitionMissing;
    case files::ReadError::NotAFile: return Problem::DefinitionNotAFile;
    case files::ReadError::TooLarge: return Problem::DefinitionTooLarge;
    case files::ReadError::None:
    case files::ReadError::Unreadable: break;
    }
    return Problem::DefinitionUnreadable;
}

// This mirrors definitionProblem, so a failed read is reported as a table problem rather than a
// definition problem.
Problem tableProblem(files::ReadError error) {
    switch (error) {
    case files::ReadError::Missing: return Problem::TableMissing;
    case files::ReadError::NotAFile: return Problem::TableNotAFile;
    case files::ReadError::TooLarge: return Problem::TableTooLarge;
    case files::ReadError::None:
    case files::ReadError::Unreadable: break;
    }
    return Problem::TableUnreadable;
}

} // namespace kelvo::ime
