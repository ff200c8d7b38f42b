#pragma once
// Writing an input method (definition file and code table) into a test folder.

#include "TestFolder.h"
#include "core/ime/IMEDriver.h"
#include "core/text/Cp936.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvo::testing {

// A definition file with the given Description keys and extra sections.
inline std::string definition(std::string_view name, int maxCodes, std::string_view usedCodes,
                              std::string_view extra = "") {
    std::string ini = "[Description]\r\nName=" + std::string(name) +
                      "\r\nMaxCodes=" + std::to_string(maxCodes) +
                      "\r\nUsedCodes=" + std::string(usedCodes) + "\r\n";
    ini += extra;
    return ini;
}

// Writes IME/<base>.ini (UTF-8 source, stored as code page 936) and IME/<base>.dat.
// Tables holding a line break or comma mark are written in quotes, as the field
// rules of the table file require.
inline void writeMethod(const TestFolder& folder, std::string_view base, std::string_view ini,
                        std::u16string_view table) {
    folder.writeGbk("IME/" + std::string(base) + ".ini", ini);
    std::string bytes = text::encodeCp936(table);
    if (bytes.find_first_of(",\r\n\"") != std::string::npos) bytes = "\"" + bytes + "\"";
    folder.writeBytes("IME/" + std::string(base) + ".dat", bytes);
}

// An engine with one input method loaded from the given table.
class LoadedMethod {
public:
    // `punctuation`, when given, is the folder's punctuation.txt (UTF-8).
    explicit LoadedMethod(std::u16string_view table, int maxCodes = 4,
                          std::string_view usedCodes = "abcdefghijklmnopqrstuvwxyz",
                          std::string_view extra = "", std::string_view punctuation = "") {
        writeMethod(home_, "m", definition("测试", maxCodes, usedCodes, extra), table);
        if (!punctuation.empty()) home_.writeBytes("IME/punctuation.txt", punctuation);
        engine_ = std::make_unique<ime::IMEDriver>(home_.path());
        if (!engine_->LoadIME()) throw std::runtime_error("test method refused");
    }
    ime::IMEDriver& engine() { return *engine_; }
    ime::IMEDriver* operator->() { return engine_.get(); }

private:
    TestFolder home_;
    std::unique_ptr<ime::IMEDriver> engine_;
};

} // namespace kelvo::testing
