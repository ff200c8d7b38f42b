// kelvo-mkime: converts a Rime dictionary into a Kelvo input method
// (a definition file NAME.ini and a code table NAME.dat, both code page 936).
#include "Respell.h"
#include "RimeDictionary.h"
#include "SchemeDrills.h"
#include "TableBuilder.h"
#include "TopicSource.h"
#include "core/ime/SchemeChart.h"
#include "core/text/Utf.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

// Printed to standard output for --help, and to standard error after a usage error.
const char* kUsage =
    "usage: kelvo-mkime [--name NAME] [--plan code-length|frequency] [--code-name NAME]\n"
    "                   [--frequency DICT.yaml|essay.txt] [--practise simplified|traditional]\n"
    "                   [--speller SCHEMA.yaml [--derive-replaces]] [--source TEXT]\n"
    "                   DICT.yaml OUT\n"
    "       kelvo-mkime --topics TOPICS.txt OUT\n"
    "\n"
    "Writes OUT.ini and OUT.dat from a Rime dictionary (*.dict.yaml), or from a topic\n"
    "file that lists the method topic by topic (see tools/mkime/TopicSource.h).\n"
    "  --name NAME          display name of the input method (default: the dictionary's)\n"
    "  --plan code-length   character topics by code length (一级简码 ... 全码单字) and\n"
    "                       常用字全码, for shape codes such as wubi (default)\n"
    "  --plan frequency     character topics by frequency (常用字 1～500 ...), of the\n"
    "                       practised set only, for spelled or stroke codes\n"
    "  --code-name NAME     with --plan frequency, what every code is called in hints\n"
    "                       (default 全拼)\n"
    "  --frequency DICT     character frequencies from another Rime dictionary, or from\n"
    "                       a Rime essay (essay.txt), for one without weights of its own\n"
    "  --practise SET       the characters topics draw: simplified (GB2312, the default)\n"
    "                       or traditional (Big5's common characters)\n"
    "  --speller SCHEMA     spell a pinyin dictionary's syllables in the keys of a Rime\n"
    "                       schema's speller (双拼): its speller: algebra: rules\n"
    "  --derive-replaces    with --speller, a derive rule replaces the spelling it\n"
    "                       matches (速成: a 仓颉 code's first and last keys for it)\n"
    "  --chart FILE         with --speller, also write the scheme's key chart (each\n"
    "                       key's initial and finals) for kelvo-kbgen --finals\n"
    "  --drills FILE        with --speller, also write the drills that teach the scheme\n"
    "                       (声母, 韵母, 零声母, 全部音节, 难记韵母) as a drill file\n"
    "  --source TEXT        where the data came from, noted in the definition file\n";

// Reads in binary, so bytes reach the parsers unchanged. Returns nullopt only when the file cannot
// be opened.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The whole file, or the program ends saying it cannot be read.
std::string readOrExit(const std::string& path) {
    // Used while options are parsed, so an unreadable --frequency or --speller file ends the run
    // with status 1 at once.
    std::optional<std::string> bytes = readWhole(path);
    if (!bytes) {
        std::cerr << "kelvo-mkime: cannot read " << path << "\n";
        std::exit(1);
    }
    return std::move(*bytes);
}

// Writes to PATH.tmp and then renames it over PATH, so a failed write returns false before the
// target is touched. A failed rename also returns false.
bool writeAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The stream is closed at the end of this block, before the rename.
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

// Exit status 0 means success, 2 a usage problem (bad option, wrong argument count, no name), and
// 1 a file that cannot be read or written or bad data. Options are read first. Then either the
// topic file or the Rime dictionary route runs.
int main(int argc, char** argv) {
    using namespace kelvo;
    mkime::BuildOptions options;
    std::string name;
    std::vector<std::string> positional;
    bool topics = false;
    std::vector<ime::AlgebraRule> speller;
    std::string chart;
    std::string drills;
    bool deriveReplaces = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Consumes the next argument by advancing i, so the loop skips it. A missing value exits
        // with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "kelvo-mkime: " << arg << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        // Returns at once, but options before it have already been acted on. For example, an
        // earlier --frequency file has already been read.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--name") {
            name = value();
        } else if (arg == "--plan") {
            std::string plan = value();
            // The plan sets both the topic plan and the caption style, so code-length always gives
            // Shape captions and frequency gives Spelled ones.
            if (plan == "code-length") {
                options.topics = mkime::TopicPlan::CodeLength;
                options.style = mkime::CaptionStyle::Shape;
            } else if (plan == "frequency") {
                options.topics = mkime::TopicPlan::FrequencyTiers;
                options.style = mkime::CaptionStyle::Spelled;
            } else {
                std::cerr << "kelvo-mkime: unknown plan \"" << plan << "\"\n" << kUsage;
                return 2;
            }
        } else if (arg == "--code-name") {
            options.codeName = text::fromUtf8(value());
        } else if (arg == "--frequency") {
            const std::string path = value();
            // The extension chooses the reader: a ".txt" path is taken as a Rime essay, and
            // anything else as a Rime dictionary. The file is read as soon as the option is seen.
            options.frequency =
                path.ends_with(".txt")
                    ? mkime::essayWeights(readOrExit(path))
                    : mkime::characterWeights(mkime::parseRimeDictionary(readOrExit(path)));
        } else if (arg == "--practise") {
            const std::string set = value();
            if (set != "simplified" && set != "traditional") {
                std::cerr << "kelvo-mkime: unknown character set \"" << set << "\"\n" << kUsage;
                return 2;
            }
            options.practised = set == "traditional" ? mkime::CharacterSet::Traditional
                                                     : mkime::CharacterSet::Simplified;
        } else if (arg == "--derive-replaces") {
            deriveReplaces = true;
        } else if (arg == "--speller") {
            // Every rule is parsed at once. The first bad one ends the run with status 1, and a
            // schema with no rules is refused. A repeated --speller appends its rules to the same
            // list.
            const std::string path = value();
            for (const std::string& text : ime::spellerAlgebraOf(readOrExit(path))) {
                std::string error;
                std::optional<ime::AlgebraRule> rule = ime::parseRule(text, &error);
                if (!rule) {
                    std::cerr << "kelvo-mkime: " << path << ", rule \"" << text << "\": " << error
                              << "\n";
                    return 1;
                }
                speller.push_back(std::move(*rule));
            }
            if (speller.empty()) {
                std::cerr << "kelvo-mkime: " << path << " has no speller: algebra: rules\n";
                return 1;
            }
        } else if (arg == "--chart") {
            // This and --drills are only used when a speller was given; otherwise they are
            // ignored.
            chart = value();
        } else if (arg == "--drills") {
            drills = value();
        } else if (arg == "--topics") {
            // Takes no value: the topic file is the first positional argument. On that route, the
            // name, plan, frequency and speller options go unused.
            topics = true;
        } else if (arg == "--source") {
            options.source = value();
        } else if (arg.rfind("--", 0) == 0) {
            std::cerr << "kelvo-mkime: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            positional.push_back(arg);
        }
    }
    // The two positionals are the input file and the output base, to which ".dat" and ".ini" are
    // appended.
    if (positional.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }

    const auto read = readWhole(positional[0]);
    if (!read) {
        std::cerr << "kelvo-mkime: cannot read " << positional[0] << "\n";
        return 1;
    }
    const std::string& source = *read;
    const std::string base = positional[1];
    if (topics) {
        mkime::TopicSourceResult parsed = mkime::parseTopicSource(source);
        if (!parsed.error.empty()) {
            std::cerr << "kelvo-mkime: " << positional[0] << ", " << parsed.error << "\n";
            return 1;
        }
        mkime::WrittenMethod written = mkime::writeMethod(parsed.plan);
        // The .dat is written first. The || stops at the first failure, so the .ini is not
        // attempted when the .dat cannot be written.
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
    int unspelt = 0;
    // This runs after all options are read, so --derive-replaces works before or after --speller.
    // Turning each Derive rule into a Transform makes its result replace the spelling it matches
    // instead of adding a second one.
    if (deriveReplaces)
        for (ime::AlgebraRule& rule : speller)
            if (rule.kind == ime::AlgebraRule::Kind::Derive)
                rule.kind = ime::AlgebraRule::Kind::Transform;
    if (!speller.empty()) {
        mkime::Respelt respelt = mkime::respell(dict, speller);
        // After the exchange, dict holds the respelt dictionary and pinyin the one that was read.
        // The drills need both the original entries and the new spellings.
        const mkime::RimeDictionary pinyin = std::exchange(dict, std::move(respelt.dict));
        unspelt = respelt.unspelt;
        if (!chart.empty() &&
            !writeAtomically(chart, ime::chartText(ime::chartOf(respelt.spellings)))) {
            std::cerr << "kelvo-mkime: cannot write " << chart << "\n";
            return 1;
        }
        // Like the display name below, this uses --name when given, else the name of the
        // dictionary now in dict.
        const std::string scheme = name.empty() ? dict.name : name;
        if (!drills.empty() &&
            !writeAtomically(drills, mkime::drillFileText(
                                         mkime::schemeDrills(pinyin, respelt.spellings), scheme))) {
            std::cerr << "kelvo-mkime: cannot write " << drills << "\n";
            return 1;
        }
    }
    options.displayName = text::fromUtf8(name.empty() ? dict.name : name);
    if (options.displayName.empty()) {
        std::cerr << "kelvo-mkime: the dictionary has no name; give one with --name\n";
        return 2;
    }
    // This is checked after the chart and drill files are written, so those may already exist when
    // the run fails here.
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
    // The unspelt count is shown only when a speller was used, and the practised count only for
    // the frequency plan, the only cases that fill them.
    std::cout << base << ": " << r.written << " of " << r.read
              << " entries written; left out: " << r.notInCodePage << " not in code page 936, "
              << r.singleByteText << " with one-byte characters, " << r.badCode
              << " with unfit codes, " << r.tooLong << " too long, " << r.duplicates << " repeated";
    if (!speller.empty())
        std::cout << ", " << unspelt << " with a syllable the scheme does not spell";
    if (options.topics == mkime::TopicPlan::FrequencyTiers)
        std::cout << "; " << r.practised << " characters of the "
                  << (options.practised == mkime::CharacterSet::Traditional ? "traditional"
                                                                            : "simplified")
                  << " set in the tiers";
    std::cout << "\n";
    return 0;
}
