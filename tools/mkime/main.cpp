// kelvo-mkime: converts a Rime dictionary into a Kelvo input method
// (a definition file NAME.ini and a code table NAME.dat, both code page 936).
#include "RimeDictionary.h"
#include "TableBuilder.h"
#include "TopicSource.h"
#include "core/text/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

const char* kUsage =
    "usage: kelvo-mkime [--name NAME] [--style shape|sound] [--source TEXT] DICT.yaml OUT\n"
    "       kelvo-mkime --topics TOPICS.txt OUT\n"
    "\n"
    "Writes OUT.ini and OUT.dat from a Rime dictionary (*.dict.yaml), or from a topic\n"
    "file that lists the method topic by topic (see tools/mkime/TopicSource.h).\n"
    "  --name NAME     display name of the input method (default: the dictionary's name)\n"
    "  --style shape   topics by short-code level (一级简码 ...), for shape codes (default)\n"
    "  --style sound   topics by the number of letters, for spelled codes such as pinyin\n"
    "  --source TEXT   where the data came from, noted in the definition file\n"
    "  --practice-min-weight W\n"
    "                  character topics practise only entries of weight W or more\n";

bool writeAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv) {
    using namespace kelvo;
    mkime::BuildOptions options;
    std::string name;
    std::vector<std::string> positional;
    bool topics = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "kelvo-mkime: " << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--name") {
            name = value();
        } else if (arg == "--style") {
            std::string style = value();
            if (style == "shape")
                options.style = mkime::CaptionStyle::Shape;
            else if (style == "sound")
                options.style = mkime::CaptionStyle::Sound;
            else {
                std::cerr << "kelvo-mkime: unknown style \"" << style << "\"\n" << kUsage;
                return 2;
            }
        } else if (arg == "--topics") {
            topics = true;
        } else if (arg == "--source") {
            options.source = value();
        } else if (arg == "--practice-min-weight") {
            std::string w = value();
            char* end = nullptr;
            options.practiceMinWeight = std::strtod(w.c_str(), &end);
            if (end == w.c_str() || *end != '\0') {
                std::cerr << "kelvo-mkime: --practice-min-weight takes a number\n" << kUsage;
                return 2;
            }
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "kelvo-mkime: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }

    std::ifstream in(positional[0], std::ios::binary);
    if (!in) {
        std::cerr << "kelvo-mkime: cannot read " << positional[0] << "\n";
        return 1;
    }
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string base = positional[1];
    if (topics) {
        mkime::TopicSourceResult parsed = mkime::parseTopicSource(source);
        if (!parsed.error.empty()) {
            std::cerr << "kelvo-mkime: " << positional[0] << ", " << parsed.error << "\n";
            return 1;
        }
        mkime::WrittenMethod written = mkime::writeMethod(parsed.plan);
        if (!writeAtomically(base + ".dat", written.table) ||
            !writeAtomically(base + ".ini", written.definition)) {
            std::cerr << "kelvo-mkime: cannot write " << base << ".ini/.dat\n";
            return 1;
        }
        std::cout << base << ": " << written.entries << " entries in " << parsed.plan.topics.size()
                  << " topics\n";
        return 0;
    }
    mkime::RimeDictionary dict = mkime::parseRimeDictionary(source);
    options.displayName = text::fromUtf8(name.empty() ? dict.name : name);
    if (options.displayName.empty()) {
        std::cerr << "kelvo-mkime: the dictionary has no name; give one with --name\n";
        return 2;
    }
    if (dict.entries.empty()) {
        std::cerr << "kelvo-mkime: no entries in " << positional[0] << "\n";
        return 1;
    }
    mkime::BuiltMethod built = mkime::buildMethod(dict, options);

    if (!writeAtomically(base + ".dat", built.table) ||
        !writeAtomically(base + ".ini", built.definition)) {
        std::cerr << "kelvo-mkime: cannot write " << base << ".ini/.dat\n";
        return 1;
    }
    const mkime::BuildReport& r = built.report;
    std::cout << base << ": " << r.written << " of " << r.read
              << " entries written; left out: " << r.notInCodePage << " not in code page 936, "
              << r.singleByteText << " with one-byte characters, " << r.badCode
              << " with unfit codes, " << r.tooLong << " too long, " << r.duplicates
              << " repeated\n";
    return 0;
}
