/*
 * Runs one kelvo-ime command line and returns its exit status: 0 when done, 1 when the command
 * cannot be carried out, 2 through usageError for a bad argument. The options --home and --ime are
 * taken from anywhere in the line, and the other words become the command and its parameters. area
 * and report need no input method and run before an IMEDriver is built. list builds the engine but
 * loads no method. Every other command needs a method found, an index within range and LoadIME to
 * succeed first. Results go to `out`; usage text, refusals and load problems go to `err`.
 */
#include "ImeCommands.h"

#include "core/exercise/ArticleFile.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/ShortestWay.h"
#include "core/lookup/AreaCode.h"
#include "core/results/ReportFile.h"
#include "core/rtf/Rtf.h"
#include "core/text/Utf.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>

namespace kelvo::cli {
namespace {

// Printed whole by --help, and after the message of every usage error.
const char* kUsage =
    "usage: kelvo-ime [--home DIR] [--ime N] COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  list                          the input methods: index, name, definition file\n"
    "  topics                        the practice topics of the input method\n"
    "  lookup TEXT                   the codes of TEXT: the hint line, then the first\n"
    "                                and the last code on a line each\n"
    "  candidates CODE [down|up]...  the candidate pages for CODE, one line per page:\n"
    "                                first, last, collected, candidate line (tab-separated)\n"
    "  practice chars|phrases TOPIC COUNT\n"
    "                                a random practice text of topic TOPIC\n"
    "  area TEXT                     the area-position code (区位码) of each Chinese\n"
    "                                character of TEXT, as the lookup window shows it\n"
    "  report FILE [--rtf]           a stored speed-test report as plain text (or its RTF)\n"
    "  plan FILE                     the fewest keys for an article with the input method:\n"
    "                                a line per step (text, code, keys, count, kind;\n"
    "                                _ is Space, > Page Down), then the keys, the\n"
    "                                characters and the theoretical code length\n"
    "\n"
    "Options:\n"
    "  --home DIR   the program folder holding IME/ (default: $KELVO_HOME; else the\n"
    "               folder of this program when it holds IME/; else, installed,\n"
    "               ~/.local/share/KelvoType then the shared data folder)\n"
    "  --ime N      the input method's index in the list (default 0)\n";

// Accepts only a string that is a whole decimal number: "12x" fails because parsing stops before
// the end, and "" or a value out of int range fails through `ec`. A leading '-' is read, so
// callers reject negatives themselves.
std::optional<int> parseInt(const std::string& s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::string utf8(const std::u16string& s) {
    return text::toUtf8(s);
}

// Status 2 marks a bad argument: the message, a blank line, then the full usage.
int usageError(std::ostream& err, const std::string& message) {
    err << "kelvo-ime: " << message << "\n\n" << kUsage;
    return 2;
}

// None breaks out to the same "damaged" text as any value not listed, so every value gets a
// reason.
const char* whyNoReport(results::ReportProblem problem) {
    switch (problem) {
    case results::ReportProblem::Missing: return "no such file";
    case results::ReportProblem::NotAFile: return "not a regular file";
    case results::ReportProblem::TooLarge: return "larger than 16 MiB, not read";
    case results::ReportProblem::Unreadable: return "cannot be read (permissions?)";
    case results::ReportProblem::NoField: return "not a report: it holds no quoted field";
    case results::ReportProblem::None: break;
    }
    return "damaged";
}

// A stored report, through the same reader as the result browser.
int printReport(const std::vector<std::string>& params, std::ostream& out, std::ostream& err) {
    // --rtf counts only as the second of exactly two parameters; any other second word is a usage
    // error.
    const bool asRtf = params.size() == 2 && params[1] == "--rtf";
    if (params.empty() || params.size() > 2 || (params.size() == 2 && !asRtf))
        return usageError(err, "report takes FILE [--rtf]");
    const results::ReportText report = results::readReportFile(params[0]);
    if (!report.ok()) {
        err << "kelvo-ime: " << params[0] << ": " << whyNoReport(report.problem) << '\n';
        return 1;
    }
    // With --rtf the stored field is written as it was read, without being parsed, so even RTF
    // that rtf::read refuses is still printed.
    if (asRtf) {
        out << report.rtf << '\n';
        return 0;
    }
    const std::optional<rtf::Document> document = rtf::read(report.rtf);
    if (!document) {
        err << "kelvo-ime: " << params[0] << ": damaged: its field holds no RTF\n";
        return 1;
    }
    std::u16string text = rtf::plainText(*document);
    // A newline is added only when the text does not already end in one, so the output ends in a
    // single newline.
    out << utf8(text) << (text.ends_with(u'\n') ? "" : "\n");
    return 0;
}

// Unreadable and None both fall to the default text. A missing file never reaches this:
// readArticle reports it as Empty, so it prints "empty".
const char* whyNoArticle(exercise::ArticleProblem problem) {
    switch (problem) {
    case exercise::ArticleProblem::NotAFile: return "not a regular file";
    case exercise::ArticleProblem::TooLarge: return "larger than 32 MiB, not read";
    case exercise::ArticleProblem::NotText: return "not a text file";
    case exercise::ArticleProblem::Empty: return "empty";
    default: return "cannot be read (missing, or permissions?)";
    }
}

// A character of a step's text as a terminal can show it.
std::string shown(std::u16string_view text) {
    // Newlines and tabs become a backslash and a letter, so "a", newline, "b" prints as a\nb, and
    // each step stays on its single tab-separated line.
    std::u16string visible;
    for (char16_t c : text)
        visible += c == u'\n'   ? std::u16string(u"\\n")
                   : c == u'\t' ? std::u16string(u"\\t")
                                : std::u16string(1, c);
    return utf8(visible);
}

// Reads the article, asks ShortestWay for the fewest keys using the loaded method's table, longest
// code, used codes and punctuation, and prints one line per step followed by the totals. It runs
// only after LoadIME has succeeded.
int printPlan(ime::IMEDriver& engine, const std::vector<std::string>& params, std::ostream& out,
              std::ostream& err) {
    if (params.size() != 1) return usageError(err, "plan takes one FILE");
    const exercise::Article article = exercise::readArticle(params[0]);
    if (article.problem != exercise::ArticleProblem::None) {
        err << "kelvo-ime: " << params[0] << ": " << whyNoArticle(article.problem) << '\n';
        return 1;
    }
    ime::ShortestWay planner(engine.table(), engine.MaxCode(), engine.UsedCodes(),
                             &engine.punctuation());
    const ime::Way way = planner.through(article.text);
    long long untypable = 0;
    for (const ime::WayStep& step : way.steps) {
        out << shown(step.text) << '\t' << utf8(step.code) << '\t' << shown(step.keys) << '\t'
            << step.keyCount << '\t' << utf8(std::u16string(ime::wayName(step.kind))) << '\n';
        // Counted only for the 无法输入 line, which is printed only when at least one step could not
        // be typed.
        if (step.kind == ime::WayKind::Untypable) ++untypable;
    }
    char figure[32];
    // The code length is printed with two decimals, for example 2.3456 as 2.35.
    std::snprintf(figure, sizeof figure, "%.2f", way.codeLength());
    out << "keys\t" << way.keys << "\ncharacters\t" << way.characters << '\n';
    // What the method cannot type is counted one key each (no typing takes fewer).
    if (untypable > 0) out << "无法输入\t" << untypable << '\n';
    out << "理论码长\t" << figure << '\n';
    return 0;
}

// One line for the current candidate page: its start, its end and the end of the collected codes,
// then the help text, separated by tabs.
void printPage(const ime::IMEDriver& engine, std::ostream& out) {
    out << engine.DispStartPoint() << '\t' << engine.DispEndPoint() << '\t'
        << engine.CodesEndPoint() << '\t' << utf8(engine.IMEHelpText()) << '\n';
}

} // namespace

int runImeCommand(const std::vector<std::string>& args,
                  const std::vector<std::filesystem::path>& defaultFolders, std::ostream& out,
                  std::ostream& err) {
    // --home replaces the whole default list with its one folder, so no default folder is searched
    // after it.
    std::vector<std::filesystem::path> folders = defaultFolders;
    int imeIndex = 0;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help is checked at every position, so "lookup x --help" also prints the usage and
        // returns 0.
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
        // Both options take the next word as their value wherever they appear, even after the
        // command, and `i` is moved past that value.
        if (a == "--home" || a == "--ime") {
            if (i + 1 >= args.size()) return usageError(err, a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--home") {
                folders = {v};
            } else if (auto n = parseInt(v); n && *n >= 0) {
                imeIndex = *n;
            } else {
                return usageError(err, "--ime takes an index (0, 1, ...), not \"" + v + "\"");
            }
        } else if (a.rfind("--", 0) == 0 && !(!rest.empty() && rest[0] == "report")) {
            // Options of a command come after it (report FILE --rtf).
            return usageError(err, "unknown option " + a);
        } else {
            // Everything that is neither option nor flag, the command included, is collected in
            // order. A word starting with "--" gets here only after "report", where printReport
            // checks it.
            rest.push_back(a);
        }
    }
    if (rest.empty()) return usageError(err, "no command given");
    const std::string command = rest[0];
    const std::vector<std::string> params(rest.begin() + 1, rest.end());

    // area and report return before the engine is built, so they work even when no IME folder
    // exists.
    if (command == "area") {
        if (params.size() != 1) return usageError(err, "area takes one TEXT");
        out << utf8(lookup::Qwm_Qurry(text::fromUtf8(params[0]))) << '\n';
        return 0;
    }
    if (command == "report") return printReport(params, out, err);
    ime::IMEDriver engine(folders);
    if (command == "list") {
        if (!params.empty()) return usageError(err, "list takes no arguments");
        // IMECount is the last index, not a count, so the loop is inclusive; with no method it is
        // -1 and nothing is listed.
        for (int i = 0; i <= engine.IMECount(); ++i)
            out << i << '\t' << utf8(engine.PrIMEName(i)) << '\t' << engine.PrIMEFile(i) << '\n';
        // What the folder holds that is no input method, and why.
        for (const ime::MethodProblem& p : engine.CatalogueProblems())
            err << "kelvo-ime: left out: " << p.file << ": " << utf8(ime::describe(p)) << '\n';
        return 0;
    }

    // Unknown commands are refused with status 2 before the check for a missing input method, so a
    // misspelt command is reported as such.
    const bool known = command == "topics" || command == "lookup" || command == "candidates" ||
                       command == "practice" || command == "plan";
    if (!known) return usageError(err, "unknown command \"" + command + "\"");
    // Names each searched folder's IME subfolder, so the learner sees where methods were expected.
    if (engine.IMECount() < 0) {
        err << "kelvo-ime: no input method found in";
        for (const std::filesystem::path& folder : folders)
            err << ' ' << (folder / "IME").string();
        err << '\n';
        return 1;
    }
    if (imeIndex > engine.IMECount())
        return usageError(err, "--ime " + std::to_string(imeIndex) +
                                   " is past the last input method (" +
                                   std::to_string(engine.IMECount()) + ")");
    // The index must be set before LoadIME, which loads the method it selects.
    engine.IMEFileIndex = imeIndex;
    const bool loaded = engine.LoadIME();
    // Load problems are printed even when loading succeeded; the "refused: " prefix appears only
    // when it failed.
    for (const ime::MethodProblem& p : engine.LoadProblems())
        err << "kelvo-ime: " << (loaded ? "" : "refused: ") << p.file << ": "
            << utf8(ime::describe(p)) << '\n';
    if (!loaded) return 1;

    if (command == "topics") {
        if (!params.empty()) return usageError(err, "topics takes no arguments");
        // CodesMsgTotal and WordMsgTotal are last indexes, like IMECount, so both loops are
        // inclusive.
        for (int i = 0; i <= engine.CodesMsgTotal(); ++i)
            out << "chars\t" << i << '\t' << utf8(engine.CodesCaption(i))
                << (engine.CodesVisible(i) ? "" : "\t(hidden)") << '\n';
        for (int i = 0; i <= engine.WordMsgTotal(); ++i)
            out << "phrases\t" << i << '\t' << utf8(engine.WordCaption(i))
                << (engine.WordVisible(i) ? "" : "\t(hidden)") << '\n';
        return 0;
    }
    if (command == "plan") return printPlan(engine, params, out, err);
    if (command == "lookup") {
        if (params.size() != 1) return usageError(err, "lookup takes one TEXT");
        const ime::CodesFound found = engine.lookUpCodes(text::fromUtf8(params[0]));
        out << utf8(found.hintLine) << '\n'
            << utf8(found.first) << '\n'
            << utf8(found.last) << '\n';
        return 0;
    }
    if (command == "candidates") {
        // All page moves are checked before PrCurrentCode, so a bad move prints no page at all.
        if (params.empty()) return usageError(err, "candidates takes a CODE");
        for (std::size_t i = 1; i < params.size(); ++i)
            if (params[i] != "down" && params[i] != "up")
                return usageError(err,
                                  "a page move is \"down\" or \"up\", not \"" + params[i] + "\"");
        // The first page is printed before any move, so n moves print n + 1 lines.
        engine.PrCurrentCode(text::fromUtf8(params[0]));
        printPage(engine, out);
        for (std::size_t i = 1; i < params.size(); ++i) {
            if (params[i] == "down")
                engine.PageDown();
            else
                engine.PageUp();
            printPage(engine, out);
        }
        return 0;
    }
    // practice
    if (params.size() != 3 || (params[0] != "chars" && params[0] != "phrases"))
        return usageError(err, "practice takes chars|phrases TOPIC COUNT");
    // chars selects the character topics and kind 1 for GetSomeWord; phrases selects the phrase
    // topics and kind 2.
    const bool chars = params[0] == "chars";
    auto topic = parseInt(params[1]);
    auto count = parseInt(params[2]);
    const int last = chars ? engine.CodesMsgTotal() : engine.WordMsgTotal();
    // The bound is the last index of the chosen kind: with WordMsgTotal at 4, "phrases 5" is
    // refused and the message names the range 0 to 4.
    if (!topic || *topic < 0 || *topic > last)
        return usageError(err, "TOPIC must be 0 to " + std::to_string(last) + " (see: topics)");
    if (!count || *count < 1 || *count > 100000)
        return usageError(err, "COUNT must be 1 to 100000");
    (chars ? engine.CodesNum : engine.WordNum) = *count;
    // The count was stored in CodesNum or WordNum on the line before, ahead of this draw.
    std::u16string practice = engine.GetSomeWord(chars ? 1 : 2, *topic);
    // An empty draw is status 1, not a usage error: the arguments were valid, but the topic held
    // nothing to draw.
    if (practice.empty()) {
        err << "kelvo-ime: topic " << *topic << " holds nothing that can be drawn\n";
        return 1;
    }
    out << utf8(practice) << '\n';
    return 0;
}

} // namespace kelvo::cli
