// kelvo-kbgen: draws a keyboard layout of Kelvo from text: the key geometry, and
// optionally the roots of 五笔字型 or the strokes of 五笔画 on its keys. Writes NAME.ini
// (the layout, code page 936), NAME.gif (its picture), NAME.png (the same picture, quicker
// to read) and NAME@2x.png (the picture drawn at twice the size, for high-density screens)
// into a folder, and each look's pictures beside them (NAME.dark.gif, ...).
//
//   kelvo-kbgen --geometry us104.txt --name 标准键盘 OUT/10-standard
//   kelvo-kbgen --geometry us104.txt --roots wubi86-roots.txt --name 五笔字型 OUT/20-wubi
//   kelvo-kbgen --geometry us104.txt --strokes stroke-keys.txt --name 五笔画 OUT/30-stroke
//   kelvo-kbgen --geometry us104.txt --finals flypy-chart.txt --name 小鹤双拼 OUT/11-flypy
//   (a 双拼 scheme's chart, as kelvo-mkime --chart writes it)
// With --fingers fingers.txt each key also says the finger that presses it. The dark and
// high-contrast looks' pictures are written beside: NAME.dark.gif, NAME.contrast.gif.
#include "GifWriter.h"
#include "KeyDrawing.h"
#include "KeyGeometry.h"
#include "core/text/Cp936.h"
#include "core/text/Utf.h"

#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using namespace kelvo::kbgen;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "kelvo-kbgen: cannot read " << path << "\n";
        std::exit(1);
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "4 左手食指: 52 53 82": the finger's number, its name, its keys' virtual-key codes.
std::map<int, int> parseFingers(const std::string& text) {
    std::map<int, int> fingerOfKey;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int finger = 0;
        std::string name;
        fields >> finger >> name;
        for (int vk = 0; fields >> vk;)
            fingerOfKey[vk] = finger;
    }
    return fingerOfKey;
}

// The layout file: the layout-wide values, then every key with marks.
std::string layoutIni(const std::string& name, const std::vector<Key>& keys,
                      const std::map<int, int>& fingers) {
    std::ostringstream ini;
    ini << "; A keyboard layout of Kelvo, drawn by kelvo-kbgen from data/KeyBoard.\r\n"
        << "[DefaultLayout]\r\n"
        << "Name=" << name << "\r\n";
    int total = -1;
    for (const Key& k : keys)
        total += k.vk > 0 ? 1 : 0;
    ini << "KeyTotal=" << total << "\r\n"
        << "BackColor=&H" << std::hex << kBackColor << std::dec << "\r\n"
        << "BorderWidth=2\r\n"
        << "DispBorderColor=&H00C000\r\n" // green, as a held key shows
        << "DispShape=4\r\n"
        << "HelpBorderColor=&H0000FF\r\n" // red, as a key to press shows
        << "HelpShape=4\r\n"
        << "Height=" << twips(kUnit) << "\r\n"
        << "Width=" << twips(kUnit) << "\r\n"
        << "LblHelpNFColor=&HC00000\r\n"
        << "\r\n[KeyLayout]\r\n";
    int n = 0;
    for (const Key& k : keys) {
        if (k.vk <= 0) continue;
        const QRect box = keyBox(k);
        ini << "Index" << n << "=" << k.vk << "\r\nLeft" << n << "=" << twips(box.left())
            << "\r\nTop" << n << "=" << twips(box.top()) << "\r\n";
        if (box.width() != kUnit) ini << "Width" << n << "=" << twips(box.width()) << "\r\n";
        if (box.height() != kUnit) ini << "Height" << n << "=" << twips(box.height()) << "\r\n";
        if (auto f = fingers.find(k.vk); f != fingers.end())
            ini << "Finger" << n << "=" << f->second << "\r\n";
        ++n;
    }
    return kelvo::text::encodeCp936(kelvo::text::fromUtf8(ini.str()));
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::string geometry, roots, strokes, finals, fingers, name, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "kelvo-kbgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--geometry")
            geometry = value();
        else if (arg == "--roots")
            roots = value();
        else if (arg == "--strokes")
            strokes = value();
        else if (arg == "--finals")
            finals = value();
        else if (arg == "--fingers")
            fingers = value();
        else if (arg == "--name")
            name = value();
        else
            out = arg;
    }
    if (geometry.empty() || name.empty() || out.empty()) {
        std::cerr
            << "usage: kelvo-kbgen --geometry FILE [--roots FILE|--strokes FILE|--finals FILE] "
               "[--fingers FILE] "
               "--name NAME OUT\n";
        return 2;
    }
    std::string error;
    const std::vector<Key> keys = parseGeometry(readAll(geometry), error);
    if (!error.empty()) {
        std::cerr << "kelvo-kbgen: " << geometry << ", " << error << "\n";
        return 1;
    }
    KeyLabels labels;
    if (!roots.empty()) labels = parseKeyLabels(readAll(roots), KeyLabels::Roots);
    if (!strokes.empty()) labels = parseKeyLabels(readAll(strokes), KeyLabels::Strokes);
    if (!finals.empty()) labels = parseKeyLabels(readAll(finals), KeyLabels::Finals);
    const QImage picture = inGifColours(drawKeyboard(keys, labels));
    const QImage sharp = drawKeyboard(keys, labels, 2);
    // The dark and high-contrast looks' pictures beside it, at both sizes.
    for (const auto& [look, suffix] :
         {std::pair{PictureLook::Dark, ".dark"}, std::pair{PictureLook::Contrast, ".contrast"}}) {
        const QImage plain = inGifColours(drawKeyboard(keys, labels, 1, look));
        if (!writeGif(plain, out + suffix + ".gif") ||
            !plain.save(QString::fromStdString(out + suffix + ".png"), "PNG") ||
            !drawKeyboard(keys, labels, 2, look)
                 .save(QString::fromStdString(out + suffix + "@2x.png"), "PNG")) {
            std::cerr << "kelvo-kbgen: cannot write " << out << suffix << ".gif\n";
            return 1;
        }
    }
    if (!writeGif(picture, out + ".gif") ||
        !picture.save(QString::fromStdString(out + ".png"), "PNG") ||
        !sharp.save(QString::fromStdString(out + "@2x.png"), "PNG") ||
        !writeFile(out + ".ini", layoutIni(name, keys,
                                           fingers.empty() ? std::map<int, int>{}
                                                           : parseFingers(readAll(fingers))))) {
        std::cerr << "kelvo-kbgen: cannot write " << out << ".ini/.gif/.png/@2x.png\n";
        return 1;
    }
    std::cout << out << ": " << keys.size() << " keys, " << picture.width() << " x "
              << picture.height() << " pixels\n";
    return 0;
}
