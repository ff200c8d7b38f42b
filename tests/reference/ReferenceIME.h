#pragma once
// A deliberately literal transcription of the engine's conversion, reverse lookup
// and practice-text algorithms over one string, positions from 1, every search a
// plain substring search. The engine must give the same results, including where the
// plain search gives surprising ones (a code found inside a longer code's line): stored
// practice lists and learners' habits depend on them.

#include <functional>
#include <string>
#include <vector>

namespace kelvo::reference {

struct Topic {
    int TextStart = 0;
    int TextLength = 0;
    int Index = 0;
};

class ReferenceIME {
public:
    std::u16string IMESource;
    int MaxCode = 0;
    std::u16string UsedCodes;
    std::vector<std::u16string> CodeNames{u""};

    std::u16string CurrentCode;
    std::vector<std::u16string> Candidates{u""};
    int CodesEndPoint = -1;
    int DispStartPoint = -1;
    int DispEndPoint = 0;
    std::u16string IMEHelpText;
    bool SearchDone = true;
    int SearchLen = -1;
    int SearchPos = -1;
    std::u16string MinLenCode;
    std::u16string MaxLenCode;

    void PrCurrentCode(const std::u16string& InputStr);
    std::u16string GetIMECode(int Index) const;
    void PageDown();
    void PageUp();
    std::u16string FindCodes(const std::u16string& sString);

    // `maxDraws` only keeps a test from hanging on a range with nothing to draw;
    // "" is returned when it runs out.
    std::u16string GetSomeWord(int WordType, const Topic& G, int count,
                               const std::function<double()>& uniform, long maxDraws = 10'000'000);

    // Of the last GetSomeWord: the longest run of failed draws, and the characters
    // that failed draws searched through within such a run.
    int LongestFailureRun = 0;
    long long LongestFailureScan = 0;

private:
    void Collect(int p, int L, int& j);
};

} // namespace kelvo::reference
