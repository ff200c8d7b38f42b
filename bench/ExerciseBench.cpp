// A learner must never wait for a keystroke: the checks of the real widgets,
// driven as a system input method drives them, on large model texts. Offscreen.
#include "OffscreenBench.h"
#include "core/ime/IMEDriver.h"
#include "core/ime/Marks.h"
#include "core/keyboard/KeyNames.h"
#include "core/settings/SettingsStore.h"
#include "core/text/Cp936.h"
#include "exercise/Exercises.h"
#include "keyboard/KeyboardPane.h"
#include "platform/MenuItemArray.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "shell/FrmMain.h"
#include "shell/MainMenu.h"
#include "support/MemoryStore.h"
#include "support/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>

namespace {

using namespace kelvo;
using bench::medianAndWorst;
using bench::millisSince;

struct Window {
    Window() {
        engine = std::make_unique<ime::IMEDriver>(KELVO_PROGRAM_DIR);
        for (int i = 0; i <= engine->IMECount(); ++i)
            if (engine->PrIMEFile(i).ends_with("-wubi86.ini"))
                store.values["IMEFileIndex"] = std::to_string(i);
        frm = std::make_unique<shell::FrmMain>(
            *engine,
            shell::Services{KELVO_PROGRAM_DIR, prompts, store, [] { return true; }, [] {}, {}, {}});
        frm->Load();
        frm->resize(1000, 700);
        frm->show();
        QApplication::processEvents();
    }
    platform::RichTextBox& input() { return frm->exercises().view().TextInput(); }
    platform::RichTextBox& model() { return frm->exercises().view().TextDisp(); }
    QLabel& candidateLine() { return *frm->findChild<QLabel*>(QStringLiteral("LblDisIME")); }
    QPushButton& codeButton() { return *frm->findChild<QPushButton*>(QStringLiteral("CmdIME")); }
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&input(), &event);
    }
    testing::ScriptedPrompts prompts;
    testing::MemoryStore store;
    std::unique_ptr<ime::IMEDriver> engine;
    std::unique_ptr<shell::FrmMain> frm;
};

void report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// Kind 1, 10,000 items of 全码单字: set-up, then each right item typed (check,
// restyle, marker, big display, and the repaint that follows).
void BM_ItemCheck(benchmark::State& state) {
    Window w;
    w.engine->CodesNum = static_cast<int>(state.range(0));
    std::vector<double> micros, setups, checks;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        w.frm->menu().MnuCode->item(w.engine->CodesMsgTotal())->trigger();
        QApplication::processEvents();
        setups.push_back(millisSince(start));
        for (int i = 0; i < 300; ++i) {
            const QString item = w.model().SelText();
            auto key = std::chrono::steady_clock::now();
            w.commit(item);
            checks.push_back(millisSince(key) * 1000);
            QApplication::processEvents();
            micros.push_back(millisSince(key) * 1000);
        }
        w.frm->exercises().StopInPut();
    }
    state.counters["model_chars"] = w.engine->CodesNum * 3 - 2;
    std::sort(checks.begin(), checks.end());
    state.counters["check_only_median_us"] = checks[checks.size() / 2];
    state.counters["InitWrite_ms"] = setups[setups.size() / 2];
    report(state, micros);
}
BENCHMARK(BM_ItemCheck)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

QString writeArticle(const QTemporaryDir& dir, int chars) {
    // Paragraphs of everyday length, as in the practice articles.
    const QString paragraph = QString::fromUtf8(
        "星期六早上，我跟着妈妈去菜市场买菜。我们出门的时候才七点多，可是市场里已经热热闹闹的了。"
        "一进门，最先看到的是卖蔬菜的摊位。青菜、菠菜、芹菜整整齐齐地码在竹筐里，叶子上还挂着水珠，"
        "看上去又嫩又新鲜。卖菜的阿姨一边招呼客人，一边麻利地把菜装进塑料袋，称好重量，报出价钱。"
        "\n");
    QString text;
    while (text.size() < chars)
        text += paragraph;
    text.truncate(chars);
    const QString path = dir.filePath(QStringLiteral("article-%1.txt").arg(chars));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray bytes;
    for (QChar c : text) {
        const std::string encoded = text::encodeCp936(std::u16string(1, c.unicode()));
        bytes.append(encoded.data(), static_cast<qsizetype>(encoded.size()));
    }
    file.write(bytes);
    return path;
}

// Kind 3: set-up with the article, then the first 2,000 characters typed, one
// in twenty wrong.
void BM_CharacterCheck(benchmark::State& state) {
    QTemporaryDir dir;
    Window w;
    const QString article = writeArticle(dir, static_cast<int>(state.range(0)));
    std::vector<double> micros, setups;
    for (auto _ : state) {
        w.prompts.files = {article};
        auto start = std::chrono::steady_clock::now();
        w.frm->menu().MnuIO3->trigger();
        QApplication::processEvents();
        setups.push_back(millisSince(start));
        const QString model = w.model().Text();
        for (int i = 0; i < 2000; ++i) {
            const QString typed = i % 20 == 7 ? QStringLiteral("错") : QString(model.at(i));
            auto key = std::chrono::steady_clock::now();
            w.commit(typed);
            QApplication::processEvents();
            micros.push_back(millisSince(key) * 1000);
        }
        w.frm->exercises().StopInPut();
    }
    state.counters["model_chars"] = static_cast<double>(state.range(0));
    state.counters["InitWrite_ms"] = setups[setups.size() / 2];
    report(state, micros);
}
BENCHMARK(BM_CharacterCheck)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening an article of 1 MB and of 10 MB (two bytes a character in GBK) with 编码提示
// off, as most learners leave it: read, shown, planned, until the window is free again.
constexpr double kWorkingPassMillis = 1;
constexpr double kIdleMillis = 500;

void BM_OpenArticle(benchmark::State& state) {
    QTemporaryDir dir;
    Window w;
    const QString article = writeArticle(dir, static_cast<int>(state.range(0)));
    std::vector<double> opens, laidOut, stalls;
    for (auto _ : state) {
        w.prompts.files = {article};
        const auto start = std::chrono::steady_clock::now();
        w.frm->menu().MnuIO3->trigger();
        QApplication::processEvents();
        opens.push_back(millisSince(start));
        // Qt lays the rest out a part at a time while the window goes on: the longest pass
        // of the event loop is how long a key could wait; laid out at the end of the last
        // pass that did work, once the loop has been idle a while.
        auto busy = std::chrono::steady_clock::now();
        double longest = 0;
        while (millisSince(busy) < kIdleMillis) {
            const auto pass = std::chrono::steady_clock::now();
            QApplication::processEvents();
            const double took = millisSince(pass);
            longest = std::max(longest, took);
            if (took > kWorkingPassMillis) busy = std::chrono::steady_clock::now();
        }
        laidOut.push_back(std::chrono::duration<double, std::milli>(busy - start).count());
        stalls.push_back(longest);
        // Whether it is all laid out: asking the height would otherwise lay out the rest.
        const auto asked = std::chrono::steady_clock::now();
        (void)w.model().document()->size();
        if (millisSince(asked) > kWorkingPassMillis) state.SkipWithError("not all laid out");
        w.frm->exercises().StopInPut();
    }
    std::sort(opens.begin(), opens.end());
    std::sort(laidOut.begin(), laidOut.end());
    std::sort(stalls.begin(), stalls.end());
    state.counters["file_MB"] = static_cast<double>(state.range(0)) * 2 / 1e6;
    state.counters["open_ms"] = opens[opens.size() / 2];
    state.counters["laid_out_ms"] = laidOut[laidOut.size() / 2];
    state.counters["longest_pass_ms"] = stalls.back();
}
BENCHMARK(BM_OpenArticle)->Arg(500000)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A code letter on the internal input method, to the candidate line shown: wubi86
// codes of random entries typed letter by letter into free input.
void BM_ImeKeystroke(benchmark::State& state) {
    Window w;
    w.frm->menu().MnuIO4->trigger();
    QApplication::processEvents();
    // Codes of entries spread over the whole table.
    std::vector<QString> codes;
    const std::u16string& table = w.engine->IMESource();
    std::size_t entry = 0;
    for (std::size_t i = 0; i < table.size(); ++entry) {
        const std::size_t codeLength = table[i];
        const std::size_t textLength = ime::textLengthOf(table[i + 1 + codeLength]);
        if (entry % 4001 == 0)
            codes.push_back(QString::fromStdU16String(table.substr(i + 1, codeLength)));
        i += 2 + codeLength + textLength;
    }
    std::vector<double> micros;
    int emptyLines = 0;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            for (const QString& code : codes) {
                for (QChar letter : code) {
                    const int key = Qt::Key_A + (letter.unicode() - 'a');
                    auto start = std::chrono::steady_clock::now();
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(letter));
                    QApplication::sendEvent(&w.input(), &press);
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter));
                    QApplication::sendEvent(&w.input(), &release);
                    QApplication::processEvents();
                    micros.push_back(millisSince(start) * 1000);
                    if (w.candidateLine().text().isEmpty() &&
                        w.codeButton().text().isEmpty() == false)
                        ++emptyLines;
                }
                // Whatever is still pending goes in with Space.
                QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier,
                                QStringLiteral(" "));
                QApplication::sendEvent(&w.input(), &space);
            }
        }
    }
    report(state, micros);
    if (w.input().Text().isEmpty()) state.SkipWithError("nothing was committed");
    state.counters["codes_without_candidates"] = emptyLines;
    state.counters["typed_chars"] = static_cast<double>(w.input().Text().size());
}
BENCHMARK(BM_ImeKeystroke)->Unit(benchmark::kMillisecond)->Iterations(1);

// Building the keyboard pane from the shipped 104-key layout: read, marks made,
// picture loaded, pane laid out and painted.
void BM_LoadKeyBoard(benchmark::State& state) {
    Window w;
    keyboard::KeyboardPane& pane = w.frm->keyboardPane();
    std::vector<double> millis;
    int layout = 0;
    for (auto _ : state) {
        layout = 1 - layout; // another layout each time: a choice of the same one does nothing
        auto start = std::chrono::steady_clock::now();
        pane.select(layout);
        QApplication::processEvents();
        millis.push_back(millisSince(start));
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["keys"] = pane.layoutLast() >= 0 ? 104 : 0;
}
BENCHMARK(BM_LoadKeyBoard)->Unit(benchmark::kMillisecond)->Iterations(40);

// A key held and released with its outline, and a hint of four keys shown and cleared,
// each with the repaint of the marks.
void BM_KeyMarks(benchmark::State& state) {
    Window w;
    keyboard::KeyboardPane& pane = w.frm->keyboardPane();
    w.frm->menu().MnuIO4->trigger();
    QApplication::processEvents();
    std::vector<double> presses, hints;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            auto start = std::chrono::steady_clock::now();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QApplication::sendEvent(&w.input(), &press);
            QApplication::processEvents();
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
            QApplication::sendEvent(&w.input(), &release);
            QApplication::processEvents();
            presses.push_back(millisSince(start) * 1000);
            start = std::chrono::steady_clock::now();
            for (int n = 1; n <= 4; ++n)
                pane.markKey(pane.CharKeyIndex("trnh"[n - 1]), n);
            QApplication::processEvents();
            for (char c : std::string("trnh"))
                pane.unmarkKey(pane.CharKeyIndex(c));
            QApplication::processEvents();
            hints.push_back(millisSince(start) * 1000);
        }
    }
    std::sort(presses.begin(), presses.end());
    std::sort(hints.begin(), hints.end());
    state.counters["press_release_median_us"] = presses[presses.size() / 2];
    state.counters["press_release_p99_us"] = presses[presses.size() * 99 / 100];
    state.counters["hint_show_clear_median_us"] = hints[hints.size() / 2];
    state.counters["hint_show_clear_p99_us"] = hints[hints.size() * 99 / 100];
}
BENCHMARK(BM_KeyMarks)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return kelvo::bench::runOffscreen(argc, argv);
}
